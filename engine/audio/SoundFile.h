#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct sf_private_tag;

namespace Audio {

// A sound file opened for reading through libsndfile (WAV, Ogg Vorbis and the other formats it
// knows), read as interleaved stereo floats whatever its channel count.
class SoundFile {
public:
    explicit SoundFile(const std::string& path);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // False when the file cannot be read (Util::openFile, as a sound: at most FileLimit::kSound), is not a
    // sound, holds no frames, or gives a rate or channel count past Util::SoundLimit; the fault then
    // says which in a few words.
    bool isOpen() const;
    const std::string& fault() const { return m_fault; }
    int sampleRate() const;
    // The frames the header announces: exact for WAV, an estimate a compressed file may belie.
    std::size_t announcedFrames() const { return m_announcedFrames; }

    // Mono is copied to both sides; of more channels the first two are kept. Returns the frames
    // read, fewer than asked only at the end of the file.
    std::size_t readStereo(float* stereo, std::size_t frames);

    bool rewind();

private:
    int m_descriptor = -1;
    sf_private_tag* m_file = nullptr;
    std::string m_fault;
    int m_sampleRate = 0;
    int m_channels = 0;
    std::size_t m_announcedFrames = 0;
    std::vector<float> m_scratch;  // one chunk in the file's own layout, when it is not stereo
};

}  // namespace Audio

#pragma once
#include <cstddef>
#include <cstdint>

namespace Zelmo {

// The way the player faces, the high nibble of its state code. A player that has died faces none.
enum class PlayerFacing : int32_t { None = 0, Up = 16, Down = 32, Left = 48, Right = 64 };

// What the player does, the low nibble of its state code; the crouch and the charge share one.
enum class PlayerPose : int32_t { Stand = 0, Run = 1, Shield = 2, CrouchOrCharge = 3, Punch = 4 };

// The player's state code (`PlayerComp::stateCode`) read as its facing and pose. The code stays
// one packed number because that is how it is kept and compared.
class PlayerState {
public:
    constexpr explicit PlayerState(int32_t code) : m_code(code) {}
    constexpr PlayerState(PlayerFacing facing, PlayerPose pose) : m_code(int32_t(facing) | int32_t(pose)) {}

    constexpr int32_t code() const { return m_code; }
    constexpr PlayerFacing facing() const { return PlayerFacing(m_code & kFacingBits); }
    constexpr PlayerPose pose() const { return PlayerPose(m_code & kPoseBits); }
    // 0 up, 1 down, 2 left, 3 right, the order of the tables kept per facing; none counts as up.
    constexpr size_t facingIndex() const {
        switch (facing()) {
            case PlayerFacing::Down:
                return 1;
            case PlayerFacing::Left:
                return 2;
            case PlayerFacing::Right:
                return 3;
            default:
                return 0;
        }
    }

private:
    static constexpr int32_t kFacingBits = 0xf0;
    static constexpr int32_t kPoseBits = 0xf;
    int32_t m_code;
};

}  // namespace Zelmo

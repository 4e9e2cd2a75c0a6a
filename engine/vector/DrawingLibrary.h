#pragma once

// One animated vector drawing loaded from its data file (schema "VectorDrawing.fbs"): objects
// placed from reusable definitions, advanced every frame by update and drawn layer by layer,
// each layer on its own vector display, until a trigger ends the drawing ("DRAWDONE").
//
// A screen creates the library through Vector::DrawingFactory, calls update with the elapsed
// milliseconds and then, for each layer from 0 to highestLayer(), draw between the layer
// display's beginFrame and endFrame; it leaves once done() is set. The drawing's percent
// coordinates are scaled to the display's size when drawn.

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Info.h"
#include "engine/gfx/Handles.h"
#include "engine/vector/DrawingObject.h"

class VectorDisplay;

namespace Vector {
class IDrawVectorText;
struct DrawingDef;
struct PlacementDef;
}  // namespace Vector

class DrawingLibrary {
public:
    // Loads the data named by dataName against the parser's schema. Every fault that leaves the
    // drawing unplayable stops the process with a line naming the file and the field: no data, a
    // definition, point, group, easer or triggered object that does not exist, a coordinate, time,
    // thickness, scale or sweep out of its range, a layer below 0 or above mostLayer.
    // A layer may be at most mostLayer, the last the screen has views for.
    DrawingLibrary(std::shared_ptr<flatbuffers::Parser> parser, const std::string& dataName,
                   int mostLayer = std::numeric_limits<int>::max());
    ~DrawingLibrary();
    DrawingLibrary(const DrawingLibrary&) = delete;
    DrawingLibrary& operator=(const DrawingLibrary&) = delete;

    // Advances every visible object by elapsed milliseconds and runs the triggers of the events
    // its steps and texts sent. A trigger naming an object that does not exist (other than
    // "DRAWDONE") stops the process.
    void update(float elapsedMs);

    // Draws the visible objects of the layer: polygon groups filled with fillProgram on the
    // display's first view, line groups as glowing lines, and, when a text writer is given,
    // the texts, moving the sweeps of sweeping texts on by one frame (their rows by
    // sweepFactor).
    void draw(int layer, VectorDisplay& display, gfx::ProgramHandle fillProgram, Vector::IDrawVectorText* text,
              float sweepFactor);

    int highestLayer() const { return m_highestLayer; }
    bool done() const { return m_done; }

    // The object registered under the name (the last placed of that name), or null.
    DrawingObject* object(const std::string& name) const;

private:
    void place(const Vector::PlacementDef& placement, const std::string& field, int mostLayer);
    void runTriggers(DrawingObject& object, const std::string& events);
    std::string updateText(DrawingText& text, float ox, float oy, Vector::IDrawVectorText& writer,
                           VectorDisplay& display, gfx::ProgramHandle fillProgram, float sweepFactor);

    Game::Info m_info;
    std::string m_file;
    struct Definition {
        const Vector::DrawingDef* def;
        size_t index;  // in the data's list
    };
    std::map<std::string, Definition> m_definitions;
    std::map<std::string, DrawingObject*> m_objectsByName;
    std::vector<std::unique_ptr<DrawingObject>> m_objects;  // in file order
    int m_highestLayer = 0;
    bool m_done = false;
    float m_scaleX = 1.0f;  // display units per percent, from the last draw
    float m_scaleY = 1.0f;
};

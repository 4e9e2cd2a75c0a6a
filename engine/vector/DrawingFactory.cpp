/*
 * Loads the drawing schema once into a Game::Info and stops the process when it does not parse;
 * create hands each new DrawingLibrary that schema's parser.
 */
#include "engine/vector/DrawingFactory.h"

#include "engine/util/Fatal.h"

namespace Vector {

DrawingFactory::DrawingFactory(const std::string& schemaPath) {
    if (!m_schema.loadSchema(schemaPath)) {
        Util::fatal("Failed to load: " + schemaPath);
    }
}

std::unique_ptr<DrawingLibrary> DrawingFactory::create(const std::string& dataName, int mostLayer) const {
    return std::make_unique<DrawingLibrary>(m_schema.getParser(), dataName, mostLayer);
}

}  // namespace Vector

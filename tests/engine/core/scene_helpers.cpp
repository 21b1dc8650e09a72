// Helpers shared by the scene tests.
#include "tests/engine/core/scene_helpers.h"

#include <gtest/gtest.h>

#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

namespace scene_tests {

std::shared_ptr<engine::Texture> makeTexture(int w, int h) {
    engine::Image image;
    image.width = w;
    image.height = h;
    // Four bytes per texel, so 64 x 64 needs 16384. The cast comes first so that the product is
    // computed in size_t and not in int.
    image.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return std::make_shared<engine::Texture>(std::move(image));
}

std::shared_ptr<const engine::Font> shippedFont(float pixelSize) {
    const std::string bytes = testing_support::readFile(testing_support::builtFontPath());
    auto font = engine::Font::fromData(std::vector<uint8_t>(bytes.begin(), bytes.end()), pixelSize);
    // A fatal assertion cannot be used in a function that returns a value. The test is marked as
    // failed but goes on, and the caller receives the null font.
    EXPECT_NE(font, nullptr) << "cannot load " << testing_support::builtFontPath();
    return font;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay where it is until its
    // destructor runs.
    previous_ = engine::setLogSink([this](engine::LogPriority, const std::string&,
                                          const std::string& text) { lines_.push_back(text); });
}

LogCapture::~LogCapture() {
    // This runs before lines_ is destroyed, so the sink never writes to a dead vector. Nested
    // captures must end in reverse order to restore the right sink.
    engine::setLogSink(previous_);
}

std::vector<const engine::Node*> nodesOf(const std::vector<engine::DrawCommand>& list) {
    std::vector<const engine::Node*> nodes;
    for (const auto& cmd : list) {
        nodes.push_back(cmd.node);
    }
    return nodes;
}

std::vector<engine::DrawCommand> drawListOf(const engine::Node& root) {
    std::vector<engine::DrawCommand> list;
    engine::buildDrawList(root, list);
    return list;
}

}  // namespace scene_tests

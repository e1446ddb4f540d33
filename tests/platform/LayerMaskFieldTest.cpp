// Layer masks in content: a layer name, a list of names, or the bits as a
// number (older files); an unknown name is an error naming it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/FieldCodec.h"

namespace deeplight::test {
namespace {

struct Layers : FieldReadContext {
    SceneObject* resolveObject(const nlohmann::json&, std::string&) override { return nullptr; }
    int layerNumber(std::string_view name) const override { return name == "ground" ? 8 : name == "wall" ? 9 : -1; }
};

TEST(LayerMaskFieldTest, NamesListsAndNumbersReadAsTheirBits) {
    struct Case {
        const char* json;
        bool ok;
        std::uint32_t bits;
        const char* message;
    };
    const Case cases[] = {
        {R"("ground")", true, 1u << 8, ""},
        {R"(["ground", "wall"])", true, (1u << 8) | (1u << 9), ""},
        {R"([])", true, 0, ""},
        {R"(768)", true, 768, ""},
        {R"("lava")", false, 0, "unknown physics layer 'lava'"},
        {R"(["ground", 3])", false, 0, "expected a layer name"},
        {R"(-1)", false, 0, "expected a layer name"},
        {R"(2.5)", false, 0, "expected a layer name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Layers layers;
        LayerMask mask(0xdead);
        std::string error;
        EXPECT_EQ(FieldCodec<LayerMask>::read(nlohmann::json::parse(c.json), layers, mask, error), c.ok);
        if (c.ok) EXPECT_EQ(mask.bits, c.bits);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace deeplight::test

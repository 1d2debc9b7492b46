#include "app/TapFaces.h"

#include <gtest/gtest.h>

namespace {

// A round close sprite 72 px with 2 clear px all round, and a panel button
// 96 px with 6 clear columns each side, 5 clear rows above and 9 below.
std::optional<orv::SpriteFace> FaceOf(const std::string& sprite) {
  if (sprite == "ui/close") return orv::SpriteFace{72, 72, 2, 2, 2, 2};
  if (sprite == "ui/button") return orv::SpriteFace{96, 96, 6, 6, 9, 5};
  return std::nullopt;
}

TEST(TapFaces, AButtonWhoseVisibleFaceIsUnderAThumbIsNamed) {
  struct Case {
    const char* button;  // a child "Btn" of "Content"
    bool small;
  } const cases[] = {
      {R"("rect":{"anchorMin":[1,1],"anchorMax":[1,1],"size":[88,88]},
          "components":[{"type":"Image","sprite":"ui/close"},{"type":"UIButton"}])", true},  // 83 px of circle
      {R"("rect":{"anchorMin":[1,1],"anchorMax":[1,1],"size":[96,96]},
          "components":[{"type":"Image","sprite":"ui/close"},{"type":"UIButton"}])", false},
      {R"("rect":{"size":[230,68]},
          "components":[{"type":"Image","sprite":"ui/button","imageType":"sliced"},{"type":"UIButton"}])", true},
      {R"("rect":{"size":[230,102]},
          "components":[{"type":"Image","sprite":"ui/button","imageType":"sliced"},{"type":"UIButton"}])", false},
      {R"("rect":{"size":[104,104]},
          "components":[{"type":"Image","sprite":"ui/button"},{"type":"UIButton"}])", false},  // scaled with the rect: 91 x 89
      {R"("rect":{"size":[100,100]},
          "components":[{"type":"Image","sprite":"ui/button"},{"type":"UIButton"}])", true},
      // Not checked: a rect that stretches with its parent, a sprite not known,
      // no sprite to see, no button, an exempt one.
      {R"("rect":{"anchorMin":[0,0],"anchorMax":[1,0],"size":[0,40]},
          "components":[{"type":"Image","sprite":"ui/close"},{"type":"UIButton"}])", false},
      {R"("rect":{"size":[40,40]},"components":[{"type":"Image","sprite":"ui/nosuch"},{"type":"UIButton"}])", false},
      {R"("rect":{"size":[40,40]},"components":[{"type":"Image"},{"type":"UIButton"}])", false},
      {R"("rect":{"size":[40,40]},"components":[{"type":"Image","sprite":"ui/close"}])", false},
  };
  const auto none = [](const std::string&) { return false; };
  for (const Case& c : cases) {
    const auto layout = nlohmann::json::parse(std::string(R"({"name":"L","children":[{"name":"Content","children":[{"name":"Btn",)") +
                                              c.button + "}]}]}");
    const auto found = orv::SmallTapFaces(layout, FaceOf, none);
    ASSERT_EQ(found.size(), c.small ? 1u : 0u) << c.button;
    if (c.small) {
      EXPECT_EQ(found[0].rfind("Content/Btn: ", 0), 0u) << found[0];
    }
  }
  const auto small = nlohmann::json::parse(R"({"name":"L","children":[{"name":"Btn","rect":{"size":[40,40]},
      "components":[{"type":"Image","sprite":"ui/close"},{"type":"UIButton"}]}]})");
  EXPECT_EQ(orv::SmallTapFaces(small, FaceOf, [](const std::string& path) { return path == "Btn"; }).size(), 0u);
  EXPECT_EQ(orv::SmallTapFaces(small, FaceOf, none).size(), 1u);
}

}  // namespace

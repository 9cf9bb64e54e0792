// Files written to break the loader: numbers out of range, templates that
// place themselves, names of the wrong kind, paths too long, nesting too deep.
// Each is refused with one line naming the file, the object and what is wrong.
#include "core_fixture.h"
#include "platform/core/scene_loader.h"

namespace coretest {
namespace {

// The two float fields differ on purpose: heights is registered as finite and refuses infinity,
// while speed uses the default and accepts it.
class Sturdy : public engine::Component {
 public:
  int count = 0;
  float speed = 0;
  std::vector<float> heights;
  engine::Vector3 offset{};
  static void Reflect(engine::TypeBuilder<Sturdy>& t) {
    t.field("count", &Sturdy::count)
        .field("speed", &Sturdy::speed)
        .field("heights", &Sturdy::heights, engine::Numbers::Finite)
        .field("offset", &Sturdy::offset);
  }
};

class HostileFileTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine::RegisterComponent<Sturdy>("Sturdy");
  }
  std::string Write(const std::string& name, const std::string& text) { return files.Write(name, text); }
  // Loads the file and expects it refused with this text, the scene that ran before left as it was.
  void ExpectRefused(const std::string& path, const std::string& expected) {
    // Compares the number of roots before and after, so it works whether or not an earlier load in
    // the same test left a scene running.
    const std::size_t roots = engine().roots().size();
    auto error = engine().LoadSceneNow(path);
    // An assertion that fails in a helper leaves only the helper; the test that called it goes on.
    ASSERT_TRUE(error) << "loaded: " << path;
    EXPECT_NE(error->find(expected), std::string::npos) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(engine().roots().size(), roots);
  }
  // A chain of objects `levels` deep, each the only child of the one above;
  // the innermost one holds `inner` as its children.
  static std::string Chain(std::size_t levels, const std::string& inner = "") {
    // Builds the opening and closing halves side by side. Two levels give two nested objects named
    // "L" with inner in the innermost list. Each object adds two levels of JSON, its braces and
    // its children list, which matters for the depth limits below.
    std::string open, close;
    for (std::size_t i = 0; i < levels; ++i) {
      open += R"({ "name": "L", "children": [ )";
      close += " ] }";
    }
    return open + inner + close;
  }
  ScratchFiles files{"veltro_hostile_test_"};
};

TEST_F(HostileFileTest, NumbersThatDoNotFitTheirFieldAreRefused) {
  struct Case {
    const char* object;
    const char* expected;
  };
  // Numbers fail at two stages. 1e400 is too large even for a double and is refused while the JSON
  // is read, so the message shows the raw position components[0].speed. 1e39 fits a double but not
  // a float, whose largest value is about 3.4e38, so it is refused at the field and named
  // Sturdy.speed. The integer rows sit one step outside the 32-bit range on either side.
  const Case cases[] = {
      {R"({ "name": "A", "position": [1e400, 0, 0] })", "scene.json: /A: position[0]: the number 1e400 is out of range"},
      {R"({ "name": "A", "components": [ { "type": "Sturdy", "speed": -1e400 } ] })",
       "scene.json: /A: components[0].speed: the number -1e400 is out of range"},
      {R"({ "name": "A", "components": [ { "type": "Sturdy", "count": 1e10 } ] })",
       "scene.json: /A: Sturdy.count: integer out of range"},
      {R"({ "name": "A", "components": [ { "type": "Sturdy", "count": -2147483649.0 } ] })",
       "scene.json: /A: Sturdy.count: integer out of range"},
      {R"({ "name": "A", "components": [ { "type": "Sturdy", "count": 2147483648.0 } ] })",
       "scene.json: /A: Sturdy.count: integer out of range"},
      {R"({ "name": "A", "components": [ { "type": "Sturdy", "speed": 1e39 } ] })",
       "scene.json: /A: Sturdy.speed: number out of range"},
      {R"({ "name": "A", "position": ["inf", 0, 0] })", "scene.json: /A: position: expected a finite number"},
      {R"({ "name": "A", "rotation": [0, "-inf", 0] })", "scene.json: /A: rotation: expected a finite number"},
      {R"({ "name": "A", "scale": [1, 1, "inf"] })", "scene.json: /A: scale: expected a finite number"},
      {R"({ "name": "A", "components": [ { "type": "Sturdy", "offset": [0, "inf", 0] } ] })",
       "scene.json: /A: Sturdy.offset: expected a finite number"},
      {R"({ "name": "A", "components": [ { "type": "Sturdy", "heights": [0, "inf"] } ] })",
       "scene.json: /A: Sturdy.heights[1]: expected a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    ExpectRefused(Write("scene.json", std::string(R"({ "objects": [ )") + c.object + " ] }"), c.expected);
  }

  // The edges of the range still load, and a plain float field keeps infinity.
  ASSERT_FALSE(engine().LoadSceneNow(Write("scene.json", R"({ "objects": [ { "name": "A", "components": [
      { "type": "Sturdy", "count": -2147483648.0, "speed": "inf", "heights": [3.4e38] } ] } ] })")));
  auto* s = engine::GameObject::Find("A")->GetComponent<Sturdy>();
  // The lowest 32-bit integer, one above the value refused in the table. It loads although the
  // file writes it with a decimal point.
  EXPECT_EQ(s->count, -2147483648);
  EXPECT_EQ(s->speed, std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(s->heights.at(0), 3.4e38f);
}

TEST_F(HostileFileTest, TemplatesThatPlaceThemselvesAreNamedAsACycle) {
  Write("a.json", R"({ "templates": { "B": "b.json" }, "object": { "name": "A", "children": [ { "instance": "B" } ] } })");
  Write("b.json", R"({ "templates": { "A": "a.json" }, "object": { "name": "B", "children": [ { "instance": "A" } ] } })");
  // Nothing here places an instance of itself; listing its own file under "templates" is enough to
  // count as a cycle.
  Write("self.json", R"({ "templates": { "Self": "self.json" }, "object": { "name": "Self" } })");
  ExpectRefused(Write("scene.json", R"({ "templates": { "A": "a.json" }, "objects": [ { "instance": "A" } ] })"),
                "templates place each other in a cycle: a.json → b.json → a.json");
  // The object list is empty, so the error can only come from reading the template list, not from
  // placing anything.
  ExpectRefused(Write("scene.json", R"({ "templates": { "S": "self.json" }, "objects": [] })"),
                "templates place each other in a cycle: self.json → self.json");
  // A template used twice, side by side, is no cycle.
  Write("leaf.json", R"({ "object": { "name": "Leaf" } })");
  Write("pair.json", R"({ "templates": { "L": "leaf.json" }, "object": { "name": "Pair",
      "children": [ { "instance": "L" }, { "instance": "L" } ] } })");
  // The leaf is reached twice, once straight from the scene and once through the pair. A check
  // that remembered every file seen, instead of the chain of files now being opened, would refuse
  // this.
  ASSERT_FALSE(engine().LoadSceneNow(Write("scene.json", R"({ "templates": { "L": "leaf.json", "P": "pair.json" },
      "objects": [ { "instance": "P" }, { "instance": "L" } ] })")));
}

TEST_F(HostileFileTest, BadTemplateNamesAndPathsAreRefused) {
  // The name is wrong in the template's own header, outside any object, so the error gives the
  // place as "/".
  Write("named.json", R"({ "name": 7, "object": { "name": "N" } })");
  ExpectRefused(Write("scene.json", R"({ "templates": { "N": "named.json" }, "objects": [] })"),
                "named.json: /: name: expected a string, got an integer");
  // Far longer than the 255 bytes that common file systems allow for a file name, so even asking
  // whether the file exists can fail. That failure has to come back as an error text and not as an
  // exception.
  const std::string longName(5000, 'x');
  // The expected text stops after the key, which leaves the wording of the reason open.
  ExpectRefused(Write("scene.json", R"({ "templates": { "L": ")" + longName + R"(.json" }, "objects": [] })"),
                "scene.json: /: templates.L: ");
  // Here the long path is the scene itself, so the error is the one for a name that is neither
  // registered nor a file.
  ExpectRefused((files.dir() / (longName + ".json")).string(), "neither a registered scene nor an existing file");
}

TEST_F(HostileFileTest, NestingHasADepthLimit) {
  const auto chain = [&](std::size_t levels) {
    return Write("scene.json", "{ \"objects\": [ " + Chain(levels) + " ] }");
  };
  // Exactly at the limit still loads; the next line goes one level past it.
  ASSERT_FALSE(engine().LoadSceneNow(chain(engine::kMaxObjectDepth)));
  EXPECT_NE(engine::GameObject::Find("L"), nullptr);
  // 101 objects make 2 x 101 + 2 = 204 levels of JSON, below the 256 at which reading stops, so it
  // is the limit on objects that answers.
  ExpectRefused(chain(engine::kMaxObjectDepth + 1), "objects nest deeper than 100 levels");
  // This deep, the limit on raw JSON nesting answers first, before any object is built.
  ExpectRefused(chain(100000), "nested deeper than 256 levels");
  // Bare arrays with no object in them, so the place is given as a chain of indexes. It has to be
  // cut short, or the message would grow with the depth of the file.
  auto arrays = engine().LoadSceneNow(Write("scene.json", std::string(100000, '[') + std::string(100000, ']')));
  ASSERT_TRUE(arrays);
  EXPECT_NE(arrays->find("scene.json: /: [0][0][0]"), std::string::npos);
  EXPECT_LT(arrays->size(), 200u) << "a line, not hundreds of [0]: " << *arrays;

  // A template's own levels count where it is placed.
  Write("tall.json", "{ \"object\": " + Chain(60) + " }");
  const std::string placed = R"({ "instance": "T" })";
  ASSERT_FALSE(engine().LoadSceneNow(
      Write("scene.json", R"({ "templates": { "T": "tall.json" }, "objects": [ )" + Chain(40, placed) + " ] }")));
  ExpectRefused(Write("scene.json", R"({ "templates": { "T": "tall.json" }, "objects": [ )" + Chain(41, placed) + " ] }"),
                "template 'tall' placed here nests deeper than 100 levels");
}

TEST_F(HostileFileTest, ASceneRunFromItsFileReloadsFromThatFile) {
  // The scene calls itself "level", which is neither a registered name nor the path it was loaded
  // from. Reloading works only if the engine remembers which file that name came from.
  const std::string path = Write("level.json", R"({ "scene": "level", "objects": [ { "name": "Start" } ] })");
  ASSERT_FALSE(engine().LoadSceneNow(path));
  ASSERT_EQ(engine().activeSceneName(), "level");
  engine().ReloadActiveScene();
  Frames(1);
  // The text is read only when the check fails, that is when there is an error to read, so the
  // dereference never meets an empty value.
  EXPECT_FALSE(engine().fatalError()) << *engine().fatalError();
  EXPECT_NE(engine::GameObject::Find("Start"), nullptr);
  // Asking for the scene by its own name must lead to the same file as the reload did.
  engine().LoadScene(engine().activeSceneName());
  Frames(1);
  EXPECT_FALSE(engine().fatalError());
  EXPECT_EQ(engine().activeSceneName(), "level");
}

}  // namespace
}  // namespace coretest

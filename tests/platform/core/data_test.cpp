// Scene and template files: every field type, reference forms, remapping on
// instantiation, the dump, and one clear error for each kind of bad file.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core_fixture.h"
#include "platform/core/scene_dump.h"
#include "platform/math/curve.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Holds a reference inside a struct that itself sits in a list, the deepest place in these tests
// where a reference must be resolved and remapped.
struct Wheel {
  float radius = 0.5f;
  engine::Ref<GameObject> hub;
  static void Reflect(engine::StructBuilder<Wheel>& b) { b.field("radius", &Wheel::radius).field("hub", &Wheel::hub); }
};

// Read from a plain number in the file: 1 gives On.
enum class Mode { Off, On };

// Has one field for each kind of value a file can set. The defaults differ from what the loading
// test writes, so a field that was skipped fails its check instead of passing by luck.
class Holder : public engine::Component {
 public:
  bool flag = false;
  int count = 1;
  float speed = 2;
  float limit = 0;
  std::string text = "default";
  engine::Vector3 offset{};
  engine::Quaternion turn{};
  engine::Color tint{};
  engine::AnimationCurve curve;
  std::vector<int> numbers;
  Mode mode = Mode::Off;
  std::vector<Wheel> wheels;
  engine::Ref<GameObject> other;
  engine::Ref<engine::Transform> pivot;
  engine::Ref<Recorder> recorder;
  engine::TemplateRef spawn;

  static void Reflect(engine::TypeBuilder<Holder>& t) {
    t.field("flag", &Holder::flag)
        .field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("limit", &Holder::limit)
        .field("text", &Holder::text)
        .field("offset", &Holder::offset)
        .field("turn", &Holder::turn)
        .field("tint", &Holder::tint)
        .field("curve", &Holder::curve)
        .field("numbers", &Holder::numbers)
        .field("mode", &Holder::mode)
        .field("wheels", &Holder::wheels)
        .field("other", &Holder::other)
        .field("pivot", &Holder::pivot)
        .field("recorder", &Holder::recorder)
        .field("spawn", &Holder::spawn);
  }
};

class DataTest : public CoreTest {
 protected:
  // The base set-up comes first because it clears the log and journal and makes the engine. The
  // template then written refers to its child as "Lid", without a leading slash, so the name is
  // looked up from the placed object; a reference such as "/Outside" starts at the scene's roots.
  void SetUp() override {
    CoreTest::SetUp();
    engine::RegisterComponent<Holder>("Holder");
    Write("crate.json", R"({ "name": "Crate", "object": { "name": "Crate", "components": [
        { "type": "Holder", "other": { "ref": "Lid" }, "pivot": { "ref": "Lid" },
          "recorder": { "ref": "Lid", "component": "Recorder" },
          "wheels": [ { "radius": 0.3, "hub": { "ref": "Lid" } } ] } ],
      "children": [ { "name": "Lid", "components": [ { "type": "Recorder", "label": "lid" } ] } ] } })");
  }
  std::string Write(const std::string& name, const std::string& text) { return files.Write(name, text); }
  // Wraps the text as the "objects" value of a scene named "test" that knows the Crate template.
  // The text goes in unchecked, so a test can pass something that is not a list. Each call
  // overwrites the same scene.json, so load one scene before writing the next.
  std::string Scene(const std::string& objects) {
    return Write("scene.json", R"({ "scene": "test", "templates": { "Crate": "crate.json" }, "objects": )" + objects +
                                   "}");
  }
  // googletest builds a new fixture object for each test, so the folder exists before SetUp writes
  // into it and is removed after TearDown has dropped the engine.
  ScratchFiles files{"veltro_data_test_"};
};

TEST_F(DataTest, EveryFieldTypeLoadsAndDumps) {
  // Target comes before Thing, and the dump checks further down rely on that order: index 0 is
  // Target and index 1 is Thing.
  const std::string path = Scene(R"([
    { "name": "Target", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Finish", "layer": 11,
      "components": [ { "type": "Recorder", "label": "target" } ] },
    { "name": "Thing", "active": true, "components": [ { "type": "Holder",
        "flag": true, "count": -5, "speed": 1.5, "limit": "inf", "text": "hi", "offset": [1, 2, 3],
        "turn": [0, 90, 0], "tint": "#FF000080", "curve": { "mode": "linear", "keys": [[0, 0], [1, 10]] },
        "numbers": [1, 2, 3], "mode": 1, "wheels": [ { "radius": 0.7 } ],
        "other": { "ref": "/Target" }, "pivot": { "ref": "/Target" },
        "recorder": { "ref": "/Target", "component": "Recorder" }, "spawn": { "template": "Crate" } } ] } ])");
  // LoadSceneNow loads before it returns and gives back an error text on failure, so an empty
  // result means success. The assertion ends the test here, because the pointers fetched next
  // would be null after a failed load.
  ASSERT_FALSE(engine().LoadSceneNow(path));
  auto* h = GameObject::Find("Thing")->GetComponent<Holder>();
  GameObject* target = GameObject::Find("Target");
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->count, -5) << "negative integers read as themselves";
  // JSON has no number for infinity, so the file spells it as the string "inf".
  EXPECT_TRUE(std::isinf(h->limit));
  EXPECT_EQ(h->text, "hi");
  // The file gives Euler angles in degrees but the field is a quaternion, so the value makes a
  // round trip through the conversion and needs a tolerance.
  EXPECT_NEAR(h->turn.eulerAngles().y, 90, 1e-3);
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(h->tint.a, 128 / 255.f, 1e-3);
  // Linear between the keys (0, 0) and (1, 10), so halfway gives 5.
  EXPECT_NEAR(h->curve.Evaluate(0.5f), 5, 1e-4);
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(h->mode, Mode::On);
  ASSERT_EQ(h->wheels.size(), 1u);
  EXPECT_FLOAT_EQ(h->wheels[0].radius, 0.7f);
  EXPECT_EQ(h->other.get(), target);
  // The same "/Target" text yields the object, its transform or its Recorder, depending on the
  // type of the field that receives it.
  EXPECT_EQ(h->pivot.get(), &target->transform());
  EXPECT_EQ(h->recorder.get(), target->GetComponent<Recorder>());
  EXPECT_EQ(h->spawn.name(), "Crate");
  EXPECT_EQ(engine().activeSceneName(), "test");

  // The dump is written for reading, not loading: references come out as bare object paths and a
  // template as its name, without the "ref" or "template" wrapper the scene file uses.
  const nlohmann::json dump = engine::DumpScene(engine());
  ASSERT_EQ(dump["objects"].size(), 2u);
  const auto& thing = dump["objects"][1];
  EXPECT_EQ(thing["path"], "/Thing");
  const auto& fields = thing["components"][0];
  EXPECT_EQ(fields["type"], "Holder");
  EXPECT_EQ(fields["limit"], "inf");
  EXPECT_EQ(fields["other"], "/Target");
  EXPECT_EQ(fields["spawn"], "Crate");
  // The wheel in the file names no hub, so the unset reference is dumped as a JSON null. The key
  // itself must be present, since reading a missing key from a const json object is not allowed.
  EXPECT_EQ(fields["wheels"][0]["hub"], nullptr);
  EXPECT_EQ(dump["objects"][0]["tag"], "Finish");
  EXPECT_EQ(dump["objects"][0]["layer"], 11);
  EXPECT_NEAR(dump["objects"][0]["rotation"][1].get<float>(), 90, 1e-3);
  EXPECT_TRUE(dump.contains("time") && dump.contains("frame") && dump.contains("log"));
}

// Two runs of one seed must dump the same bytes, so a measured duration stays
// in the live log and out of the dump's.
TEST_F(DataTest, TheDumpedLogLeavesWallClockMeasurementsOut) {
  // The fixture clears the log before it makes the engine, so clearing again here leaves the two
  // lines below as the whole log and lets the test index them.
  engine::Log::Clear();
  // The middle argument is the measured part. The live line joins the three pieces into "Baked in
  // 12 ms (3 tiles)", and the dump joins the first and last into "Baked (3 tiles)".
  engine::Log::InfoTimed("Baked", " in 12 ms", " (3 tiles)");
  engine::Log::Warning("Plain line");
  EXPECT_EQ(engine::Log::Lines()[0].text, "Baked in 12 ms (3 tiles)");

  const nlohmann::json log = engine::DumpScene(engine())["log"];
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["text"], "Baked (3 tiles)");
  EXPECT_EQ(log[0]["level"], "info");
  EXPECT_EQ(log[1]["text"], "Plain line");
}

TEST_F(DataTest, InstantiationRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  // The keys under "set" say where the values go: "Holder" is a component on the placed object
  // itself, while "Lid/Recorder" walks to the child Lid first. Fields that are not listed keep the
  // template's values, which is why pivot, recorder and wheels still point at Lid.
  const std::string path = Scene(R"([
    { "name": "Outside" },
    { "instance": "Crate", "name": "Crate_1", "position": [0, 1, 0],
      "set": { "Holder": { "count": 9, "other": { "ref": "/Outside" } }, "Lid/Recorder": { "value": 4 } } } ])");
  ASSERT_FALSE(engine().LoadSceneNow(path));
  GameObject* placed = GameObject::Find("Crate_1");
  auto* h = placed->GetComponent<Holder>();
  EXPECT_EQ(h->count, 9);
  EXPECT_EQ(h->other.get(), GameObject::Find("Outside")) << "set overrides the template";
  GameObject* lid = &placed->transform().Find("Lid")->gameObject();
  EXPECT_EQ(h->pivot.get(), &lid->transform()) << "template references point into the instance";
  EXPECT_EQ(h->recorder.get(), lid->GetComponent<Recorder>());
  EXPECT_EQ(h->wheels[0].hub.get(), lid);
  EXPECT_EQ(lid->GetComponent<Recorder>()->value, 4);

  // Copies a live object instead of a template. References to something inside the source tree
  // must move to the matching part of the copy, or the copy would act on the original's Lid;
  // references to something outside stay shared.
  GameObject* copy = engine::Instantiate(*placed, {5, 0, 0}, engine::Quaternion::identity());
  auto* hc = copy->GetComponent<Holder>();
  GameObject* copyLid = &copy->transform().Find("Lid")->gameObject();
  EXPECT_EQ(hc->pivot.get(), &copyLid->transform());
  EXPECT_EQ(hc->recorder.get(), copyLid->GetComponent<Recorder>());
  // This reference is nested in a struct inside a list, so remapping has to walk into both and not
  // stop at the component's direct fields.
  EXPECT_EQ(hc->wheels[0].hub.get(), copyLid);
  EXPECT_EQ(hc->other.get(), GameObject::Find("Outside")) << "references out of the copied tree stay";
  // The 9 came from the scene's "set" block, so the copy takes the present value of the source and
  // not the template's.
  EXPECT_EQ(hc->count, 9);
}

TEST_F(DataTest, ABadFileGivesOneErrorNamingFileObjectAndFieldAndLoadsNothing) {
  struct Case {
    const char* objects;
    const char* expected;
  };
  // Each row has one mistake. The expected text follows the pattern file, object path, component
  // and field, then the reason; a nested object shows its full path, as in /A/B. The integer rows
  // use plus and minus 3000000000, which lie outside the 32-bit range that ends at 2147483647 and
  // -2147483648.
  const Case cases[] = {
      {R"([{ "name": "A", "components": [ { "type": "Holder", "count": "three" } ] }])",
       "scene.json: /A: Holder.count: expected an integer, got a string"},
      {R"([{ "name": "A", "components": [ { "type": "Holder", "other": { "ref": "/Nowhere" } } ] }])",
       "scene.json: /A: Holder.other: no object at '/Nowhere'"},
      {R"([{ "name": "A", "components": [ { "type": "Holder", "recorder": { "ref": "/A" } } ] }])",
       "scene.json: /A: Holder.recorder: no component of the expected type on /A"},
      {R"([{ "name": "A", "components": [ { "type": "NoSuchType" } ] }])", "scene.json: /A: NoSuchType: unknown component type"},
      {R"([{ "name": "A", "components": [ { "type": "Holder", "sped": 1 } ] }])", "scene.json: /A: Holder.sped: unknown field"},
      {R"([{ "name": "A", "children": [ { "name": "B", "position": [1, 2] } ] }])",
       "scene.json: /A/B: position: expected an array of 3 numbers, got an array"},
      {R"([{ "instance": "Nope" }])", "no template named 'Nope'"},
      {R"([{ "name": "A", "components": [ { "type": "Holder", "count": 3000000000 } ] }])",
       "scene.json: /A: Holder.count: integer out of range"},
      {R"([{ "name": "A", "components": [ { "type": "Holder", "count": -3000000000 } ] }])",
       "scene.json: /A: Holder.count: integer out of range"},
      {R"([{ "name": "A", "components": [ { "type": "Holder", "spawn": { "template": "Nope" } } ] }])",
       "scene.json: /A: Holder.spawn: no template named 'Nope'"},
      {R"({ "not": "a list" })", "\"objects\" must be an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    // The rounds share one engine, so the check for empty roots below also proves that no earlier
    // round left an object behind.
    auto error = engine().LoadSceneNow(Scene(c.objects));
    ASSERT_TRUE(error);
    // Searches for a part of the message, because it may begin with the folder of the scratch
    // files, which changes from run to run.
    EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
    EXPECT_TRUE(engine().roots().empty());
    EXPECT_TRUE(Journal().empty()) << "nothing half-loaded was set up";
  }
  // The text breaks off inside the list, so it fails in the JSON parser before any object is
  // looked at.
  auto broken = engine().LoadSceneNow(Write("broken.json", "{ \"objects\": [ "));
  ASSERT_TRUE(broken);
  EXPECT_NE(broken->find("broken.json: not valid JSON"), std::string::npos);
}

TEST_F(DataTest, SceneLoadsAreDeferredToTheEndOfTheFrameAndPersistentObjectsSurvive) {
  // A scene can also be a function registered under a name. The load calls take such a name as
  // well as a file path.
  engine().RegisterScene("one", [] { GameObject::Create("first")->AddComponent<Recorder>()->label = "first"; });
  engine().RegisterScene("two", [] { GameObject::Create("second"); });
  ASSERT_FALSE(engine().LoadSceneNow("one"));
  GameObject* keeper = GameObject::Create("keeper");
  // Without this mark the keeper would go away with scene "one" when "two" replaces it.
  engine().DontDestroyOnLoad(keeper);
  Frames(1);
  // Only asks for the change. The objects of "one" stay usable until the next frame ends, so code
  // that calls this in the middle of a frame does not lose its own object under its feet.
  engine().LoadScene("two");
  EXPECT_NE(GameObject::Find("first"), nullptr) << "still loaded during the frame";
  Frames(1);
  EXPECT_EQ(GameObject::Find("first"), nullptr);
  EXPECT_NE(GameObject::Find("second"), nullptr);
  // Compares the pointer and not just the name: the same object must survive, not a new one called
  // keeper.
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(engine().activeSceneName(), "two");
  engine().ReloadActiveScene();
  Frames(1);
  EXPECT_EQ(engine().activeSceneName(), "two");

  // An unknown name is not reported by the call itself. The load is tried at the end of the frame,
  // and the failure is then kept in fatalError.
  engine().LoadScene("missing");
  Frames(1);
  ASSERT_TRUE(engine().fatalError());
  EXPECT_NE(GameObject::Find("second"), nullptr) << "a failed load keeps the scene that was running";
}

}  // namespace
}  // namespace coretest

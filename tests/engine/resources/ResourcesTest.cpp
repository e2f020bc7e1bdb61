#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "engine/resources/Resources.hpp"
#include "tests/support/TempFolder.hpp"

namespace fs = std::filesystem;
using Engine::ResourceError;
using Engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = TestSupport::MakeTempFolder("resources-test");
    Resources::SetRoot(root);
  }
  void TearDown() override {
    Resources::SetRoot({});
    Resources::ClearRegistryForTests();
    fs::remove_all(root);
  }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << text;
  }
  // The message of the ResourceError that `load` throws, or a failure when it throws none.
  template <class F>
  static std::string ErrorOf(F&& load) {
    try {
      load();
    } catch (const ResourceError& e) {
      return e.what();
    }
    ADD_FAILURE() << "no ResourceError";
    return {};
  }

  fs::path root;
};

TEST_F(ResourcesTest, LoadsTextJsonAndListsFolders) {
  Write("Localization/Texts.tsv", "Key\tEnglish\n");
  Write("Levels/b.json", R"({"Target": "Pie", "Count": 3})");
  Write("Levels/a.json", "[]");
  fs::create_directories(root / "Levels" / "Sub");

  EXPECT_EQ(Resources::LoadText("Localization/Texts.tsv"), "Key\tEnglish\n");
  const auto level = Resources::LoadJson("Levels/b.json");
  EXPECT_EQ(level.at("Target"), "Pie");
  EXPECT_EQ(level.at("Count"), 3);
  EXPECT_EQ(Resources::List("Levels"), (std::vector<std::string>{"Levels/Sub", "Levels/a.json", "Levels/b.json"}));
  EXPECT_EQ(Resources::List("Levels/"), Resources::List("Levels"));
  EXPECT_EQ(Resources::List(""), (std::vector<std::string>{"Levels", "Localization"}));
  EXPECT_TRUE(Resources::Exists("Levels/a.json"));
  EXPECT_FALSE(Resources::Exists("Levels/c.json"));
}

TEST_F(ResourcesTest, EnvironmentNamesTheRootUnlessTheAppSetOne) {
  Write("Marker.txt", "from temp");
  Resources::SetRoot({});
  const char* old = std::getenv("SNACK_DATA_DIR");
  const std::string saved = old ? old : "";
  setenv("SNACK_DATA_DIR", root.c_str(), 1);
  EXPECT_EQ(Resources::Root(), root);
  EXPECT_EQ(Resources::LoadText("Marker.txt"), "from temp");
  Resources::SetRoot("/somewhere/else");
  EXPECT_EQ(Resources::Root(), fs::path("/somewhere/else"));
  if (old)
    setenv("SNACK_DATA_DIR", saved.c_str(), 1);
  else
    unsetenv("SNACK_DATA_DIR");
}

TEST_F(ResourcesTest, MissingFilesAndFoldersAreNamed) {
  const std::string text = ErrorOf([] { Resources::LoadText("Levels/none.json"); });
  EXPECT_NE(text.find((root / "Levels/none.json").string()), std::string::npos) << text;
  EXPECT_NE(text.find("no such"), std::string::npos) << text;

  const std::string json = ErrorOf([] { Resources::LoadJson("none.json"); });
  EXPECT_NE(json.find((root / "none.json").string()), std::string::npos) << json;

  const std::string folder = ErrorOf([] { Resources::List("Nowhere"); });
  EXPECT_NE(folder.find((root / "Nowhere").string()), std::string::npos) << folder;
}

TEST_F(ResourcesTest, MalformedJsonNamesFileAndPosition) {
  struct Case {
    const char* text;
    const char* position;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7"},
      {"[1, 2,\n", "line 2, column 1"},
      {"", "line 1, column 1"},
      {"{\"a\": tru}", "line 1, column 10"},
      // An error on the very first character of a file with more lines below.
      {"x\n{}\n\n\n", "line 1, column 1"},
      {"}\n", "line 1, column 1"},
      // Numbers no double holds, and nesting deeper than any content file needs, are errors of the
      // file like any other.
      {"{\"a\": 1e400}", "line 1"},
      {"[-1e999]", "line 1"},
  };
  for (const Case& c : cases) {
    Write("Broken.json", c.text);
    const std::string message = ErrorOf([] { Resources::LoadJson("Broken.json"); });
    EXPECT_NE(message.find((root / "Broken.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.position), std::string::npos) << c.text << " -> " << message;
  }
}

TEST_F(ResourcesTest, PathsOutsideTheDataFolderAreRefused) {
  Write("inside.txt", "ok");
  std::ofstream(root.parent_path() / "outside-resources-test.txt") << "secret";
  for (const std::string& path :
       std::vector<std::string>{"../outside-resources-test.txt", "a/../../outside-resources-test.txt",
                                (root.parent_path() / "outside-resources-test.txt").string()}) {
    const std::string message = ErrorOf([&] { Resources::LoadText(path); });
    EXPECT_NE(message.find(path), std::string::npos) << message;
  }
  fs::remove(root.parent_path() / "outside-resources-test.txt");
}

TEST_F(ResourcesTest, DeepNestingIsAnErrorOfTheFile) {
  Write("Deep.json", std::string(100000, '[') + std::string(100000, ']'));
  const std::string message = ErrorOf([] { Resources::LoadJson("Deep.json"); });
  EXPECT_NE(message.find((root / "Deep.json").string()), std::string::npos) << message;
  EXPECT_NE(message.find("nest"), std::string::npos) << message;
  Write("Fine.json", std::string(40, '[') + std::string(40, ']'));
  EXPECT_NO_THROW(Resources::LoadJson("Fine.json"));
}

// A link inside the data folder that leads out of it is refused like a path with "..".
TEST_F(ResourcesTest, LinksLeadingOutOfTheDataFolderAreRefused) {
  const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
  fs::create_directories(outside);
  std::ofstream(outside / "secret.txt") << "secret";
  Write("inside.txt", "ok");
  fs::create_directories(root / "Levels");
  fs::create_symlink(outside / "secret.txt", root / "Levels" / "link.json");
  fs::create_directory_symlink(outside, root / "Outside");
  fs::create_symlink(root / "inside.txt", root / "Levels" / "alias.txt");

  for (const std::string& path : {"Levels/link.json", "Outside/secret.txt"}) {
    const std::string message = ErrorOf([&] { Resources::LoadText(path); });
    EXPECT_NE(message.find("data folder"), std::string::npos) << message;
  }
  EXPECT_FALSE(Resources::Exists("Outside/secret.txt"));
  EXPECT_THROW(Resources::List("Outside"), ResourceError);
  // A link that stays inside is fine.
  EXPECT_EQ(Resources::LoadText("Levels/alias.txt"), "ok");
  fs::remove_all(outside);
}

TEST_F(ResourcesTest, TemplatesByPath) {
  Engine::ObjectTemplate item;
  item.name = "Cookie";
  item.data = nlohmann::json{{"Kind", 0}, {"Height", 0.25}};
  item.build = [](Engine::GameObject&) {};
  Resources::RegisterTemplate("Items/Cookie", item);

  const auto loaded = Resources::LoadTemplate("Items/Cookie");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "Cookie");
  EXPECT_EQ(loaded->data->at("Height"), 0.25);
  EXPECT_TRUE(static_cast<bool>(*loaded));
  EXPECT_EQ(Resources::LoadTemplate("Items/Muffin"), nullptr);
}

struct Keys : Engine::Asset {
  std::string name;
  explicit Keys(std::string n) : name(std::move(n)) {}
};
struct SpecialKeys : Keys {
  using Keys::Keys;
};
struct Table : Engine::Asset {};

TEST_F(ResourcesTest, AssetsByClassAndFolder) {
  Resources::RegisterAsset("KeyManagement/Main", std::make_shared<Keys>("main"));
  Resources::RegisterAsset("KeyManagement/Extra", std::make_shared<SpecialKeys>("extra"));
  Resources::RegisterAsset("KeyManagementOld/Stale", std::make_shared<Keys>("stale"));
  Resources::RegisterAsset("Feedback/Table", std::make_shared<Table>());

  auto names = [](const std::vector<std::shared_ptr<Keys>>& keys) {
    std::vector<std::string> out;
    for (const auto& k : keys) out.push_back(k->name);
    return out;
  };
  EXPECT_EQ(names(Resources::LoadAll<Keys>("")), (std::vector<std::string>{"extra", "main", "stale"}));
  EXPECT_EQ(names(Resources::LoadAll<Keys>("KeyManagement")), (std::vector<std::string>{"extra", "main"}));
  EXPECT_EQ(Resources::LoadAll<SpecialKeys>().size(), 1u);
  EXPECT_EQ(Resources::LoadAll<Table>("KeyManagement").size(), 0u);
  EXPECT_EQ(Resources::LoadAll<Engine::Asset>().size(), 4u);

  ASSERT_NE(Resources::Load<Keys>("KeyManagement/Extra"), nullptr);
  EXPECT_EQ(Resources::Load<Table>("KeyManagement/Extra"), nullptr);
  EXPECT_EQ(Resources::Load<Keys>("KeyManagement/None"), nullptr);
}

}  // namespace

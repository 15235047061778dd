// The persistence store: which types save and load, tags, queued registration, weakly held
// persisters and records of the wrong shape.

#include "adventure/world/PersistentDataManager.h"
#include "adventure/world/SavedData.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;

namespace {

// Follows values from persisters into the store and back, then checks the separate SavedData key
// store. Counter saves one int and counts its successful loads, and Make gives it a tag and a type
// before registering it. Registration, removal and loading are queued, so the tests step a frame
// before they look at the outcome, while a save is visible straight away. Two persisters under one
// tag share one record, which lets a test plant a record for another persister to read.
class Counter : public Component, public IDataPersister {
public:
    int value = 0;
    DataSettings settings;
    int loads = 0;
    DataSettings GetDataSettings() const override { return settings; }
    void SetDataSettings(const std::string& tag, PersistenceType type) override {
        settings.dataTag = tag;
        settings.persistenceType = type;
    }
    DataPtr SaveData() const override { return std::make_shared<Data1<int>>(value); }
    void LoadData(const Data& data) override {
        // A record of another shape gives null here, so value and loads both stay untouched. That
        // makes loads a count of accepted records, not of calls.
        if (auto* d = DataAs<Data1<int>>(data, *this)) {
            value = d->value;
            ++loads;
        }
    }
};

// Inherits the tag, the settings and the int-reading LoadData, and changes only what is saved.
// Under a shared tag it therefore leaves a record that a Counter cannot read.
class Flag : public Counter {
public:
    DataPtr SaveData() const override { return std::make_shared<Data2<bool, bool>>(true, true); }
};

// The object is created without naming a world, so the caller must already have a TestWorld alive.
// The settings go in before the registration, which would otherwise use the generated tag.
Counter& Make(const std::string& tag, PersistenceType type, int value) {
    auto& c = CreateObject(tag.empty() ? "Untagged" : tag).AddComponent<Counter>();
    c.SetDataSettings(tag, type);
    c.value = value;
    PersistentDataManager::RegisterPersister(c);
    return c;
}

} // namespace

TEST(Persistence, EachTypeSavesAndRestoresAsItSays) {
    struct Case {
        PersistenceType type;
        bool saved, restored;
    };
    const Case cases[] = {{PersistenceType::DoNotPersist, false, false},
                          {PersistenceType::ReadOnly, false, true},
                          {PersistenceType::WriteOnly, true, false},
                          {PersistenceType::ReadWrite, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        TestWorld tw;
        Counter& p = Make("Tag", c.type, 7);
        tw.StepFrames(1); // the registration runs
        PersistentDataManager::SaveAllData();
        // Only the types that write leave a record of the 7.
        EXPECT_EQ(PersistentDataManager::Instance().Stored("Tag"), c.saved);
        // A record put there by a writer of the same tag, read back by this one.
        Counter& writer = Make("Tag", PersistenceType::ReadWrite, 42);
        tw.StepFrames(1);
        // Replaces whatever the first save left with 42, so a record exists for all four types. A
        // persister that is not restored is then held back by its type and not by an empty store.
        PersistentDataManager::SetDirty(writer);
        // Zero differs from both the 7 saved earlier and the 42 in the store, so the final value
        // tells which record, if any, was loaded.
        p.value = 0;
        PersistentDataManager::LoadAllData();
        EXPECT_EQ(p.value, 0) << "queued to the next frame";
        tw.StepFrames(1);
        EXPECT_EQ(p.value, c.restored ? 42 : 0);
    }
}

TEST(Persistence, AnEmptyTagIsIgnoredAndAGeneratedOneWarns) {
    TestWorld tw;
    tw.ExpectWarning("[ADVENTURE] Forgotten persists under a generated data tag");
    // Registered with an empty tag, it must not count: the single persister found below is the
    // forgotten one.
    Make("", PersistenceType::ReadWrite, 1);
    auto& forgotten = CreateObject("Forgotten").AddComponent<Counter>();
    // No settings were given, so it still carries the tag that DataSettings generated for itself.
    PersistentDataManager::RegisterPersister(forgotten);
    tw.StepFrames(1);
    EXPECT_EQ(PersistentDataManager::Instance().persisterCount(), 1u);
    // The pattern is that of a random (version 4) UUID: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(
        std::regex_match(forgotten.settings.dataTag,
                         std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                    "[0-9a-f]{12}")));
    // Two default settings must differ, or forgotten persisters would share a record.
    EXPECT_NE(DataSettings().dataTag, DataSettings().dataTag);
    EXPECT_EQ(forgotten.settings.ToString(), forgotten.settings.dataTag + " ReadWrite");
}

TEST(Persistence, DestroyedPersistersAreSkippedAndWrongShapesWarn) {
    TestWorld tw;
    tw.ExpectWarning("[ADVENTURE] The data stored under Shared is not of the shape its persister "
                     "reads; skipped");
    Counter& gone = Make("Gone", PersistenceType::ReadWrite, 3);
    Counter& reader = Make("Shared", PersistenceType::ReadWrite, 5);
    auto& flag = CreateObject("Flag").AddComponent<Flag>();
    // The flag gets the shared tag but is not registered here, so its records reach the store
    // through SetDirty.
    flag.SetDataSettings("Shared", PersistenceType::ReadWrite);
    tw.StepFrames(1);
    PersistentDataManager::SetDirty(flag); // a record of another shape under the shared tag
    // Destroyed at once while still registered, so the store is left with a persister that no
    // longer exists.
    Engine::DestroyImmediate(gone.sceneObject());
    PersistentDataManager::SaveAllData(); // the destroyed one is skipped, not called
    EXPECT_FALSE(PersistentDataManager::Instance().Stored("Gone"));
    // Reader and flag both saved; the flag came last and wrote its shape.
    PersistentDataManager::SetDirty(flag);
    // The store now holds the two bools again under the tag the reader uses, so this load offers
    // it a record it cannot take.
    PersistentDataManager::LoadAllData();
    tw.StepFrames(1);
    // This is the stronger check: the reader's value was 5 all along, so the value alone would not
    // show whether an int record had been loaded.
    EXPECT_EQ(reader.loads, 0);
    EXPECT_EQ(reader.value, 5);
}

TEST(Persistence, ARemovalAndARegistrationRunInTheOrderMade) {
    TestWorld tw;
    Counter& c = Make("Tag", PersistenceType::ReadWrite, 1);
    // Both requests are waiting when the frame runs. Registration first and removal second leaves
    // none; the reverse order would leave one.
    PersistentDataManager::UnregisterPersister(c);
    tw.StepFrames(1);
    EXPECT_EQ(PersistentDataManager::Instance().persisterCount(), 0u);
    PersistentDataManager::RegisterPersister(c);
    // A repeated registration must not add a second entry.
    PersistentDataManager::RegisterPersister(c);
    tw.StepFrames(1);
    EXPECT_EQ(PersistentDataManager::Instance().persisterCount(), 1u);
    PersistentDataManager::ClearPersisters();
    // Clearing takes effect without a frame, unlike the queued requests above.
    EXPECT_EQ(PersistentDataManager::Instance().persisterCount(), 0u);
}

TEST(SavedData, EachTypeSetsReplacesAndGetsAndAMissingKeyIsAnError) {
    TestWorld tw;
    // The strings are built explicitly because overload resolution converts a bare literal to bool
    // in preference to std::string.
    SavedData::Set("name", std::string("Mira"));
    SavedData::Set("name", std::string("Tom")); // replaces
    SavedData::Set("seen", true);
    SavedData::Set("count", 3);
    SavedData::Set("speed", 2.5f);
    SavedData::Set("spot", Vector2{1, 2});
    // Each variable starts out different from what was stored, so a Get that writes nothing fails
    // the comparison below.
    std::string name;
    bool seen = false;
    int count = 0;
    float speed = 0;
    Vector2 spot;
    EXPECT_TRUE(SavedData::Get("name", name));
    EXPECT_TRUE(SavedData::Get("seen", seen));
    EXPECT_TRUE(SavedData::Get("count", count));
    EXPECT_TRUE(SavedData::Get("speed", speed));
    EXPECT_TRUE(SavedData::Get("spot", spot));
    EXPECT_EQ(std::make_tuple(name, seen, count, speed, spot.x, spot.y),
              std::make_tuple(std::string("Tom"), true, 3, 2.5f, 1.0f, 2.0f));
    // The test never adds a SavedData itself; using it creates the store on an object of this
    // name.
    EXPECT_EQ(SavedData::Instance().sceneObject().name, "SpawnManager");

    // The types are kept apart: an int key is no float key.
    const char* texts[] = {"No string data was found with the key - count",
                           "No bool data was found with the key - count",
                           "No float data was found with the key - count",
                           "No Vector2 data was found with the key - count",
                           "No int data was found with the key - name"};
    for (const char* text : texts)
        tw.ExpectError(text);
    EXPECT_FALSE(SavedData::Get("count", name));
    EXPECT_FALSE(SavedData::Get("count", seen));
    EXPECT_FALSE(SavedData::Get("count", speed));
    EXPECT_FALSE(SavedData::Get("count", spot));
    EXPECT_FALSE(SavedData::Get("name", count));
    // A failed Get must not touch its output, so the 3 read earlier is still there.
    EXPECT_EQ(count, 3) << "left alone";
}

TEST(SavedData, ASecondStoreGoesOnItsFirstFrame) {
    TestWorld tw;
    // Asking for the instance first makes this store the established one, so the component added
    // next is the extra.
    SavedData& first = SavedData::Instance();
    Ref<SavedData> second = CreateObject("Copy").AddComponent<SavedData>();
    tw.StepFrames(2);
    // The newcomer is destroyed and its reference reads empty, while the first keeps its place as
    // the instance.
    EXPECT_FALSE(second);
    EXPECT_EQ(&SavedData::Instance(), &first);
}

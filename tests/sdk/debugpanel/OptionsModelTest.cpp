// The options model: what the panel lists, in which order, and when it reads values again.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "sdk/debugpanel/DebugPanel.h"
#include "sdk/debugpanel/OptionsModel.h"
#include "sdk/debugpanel/PropertyChanged.h"

using namespace sdk::debugpanel;

namespace {

// A container of a few options over plain members, announcing changes on request.
class Knobs : public OptionContainer, public INotifyPropertyChanged {
public:
    bool flag = false;
    int32_t level = 0;
    float speed = 8;
    int runs = 0;
    // While true, the Speed setter ignores what it is given, like a property that rejects a value.
    bool refuseSpeed = false;

    // The options are listed out of order on purpose for the sorting test. Their lambdas capture
    // this, so a definition may be called only while the container is alive.
    std::vector<OptionDefinition> Options() override {
        return {
            OptionDefinition::Int(
                "Level", "Game", 1, [this] { return level; }, [this](int32_t v) { level = v; }),
            OptionDefinition::Bool(
                "Flag", "Game", 1, [this] { return flag; }, [this](bool v) { flag = v; }),
            OptionDefinition::Float(
                "Speed", "Game", 0, [this] { return speed; },
                [this](float v) {
                    if (!refuseSpeed) speed = v;
                }),
            OptionDefinition::Action("Run", "Adverts", std::nullopt, [this] { ++runs; }),
            OptionDefinition::Action("Early", "Adverts", -1, [] {}),
            OptionDefinition::Int(
                "Shown only", "", std::nullopt, [] { return 7; }, nullptr),
        };
    }
    // Adapts the handler to the event's single argument, passing null as the sender. The returned
    // token is what RemovePropertyChangedHandler needs to undo it.
    uint64_t AddPropertyChangedHandler(Handler h) override {
        return changed.Subscribe([h](const PropertyChangedEventArgs& a) { h(nullptr, a); });
    }
    void RemovePropertyChangedHandler(uint64_t token) override { changed.Unsubscribe(token); }
    void Announce(const std::string& name) { changed.Raise(PropertyChangedEventArgs{name}); }

    SyncEvent<const PropertyChangedEventArgs&> changed;
};

class OptionsModelTest : public ::testing::Test {
protected:
    // The container has to be registered before the refresh, or the model would start out empty.
    OptionsModelTest() {
        DebugPanel::AddOptionContainer(knobs);
        model.Refresh();
    }
    // The registry is static, so containers left in it would show up in the next test.
    ~OptionsModelTest() override { DebugPanel::ClearOptionContainers(); }

    std::vector<std::string> Names(size_t category) const {
        std::vector<std::string> names;
        for (const auto& e : model.Categories()[category].entries)
            names.push_back(e.definition.name);
        return names;
    }
    // The value the model last read, not the container's current one. The name must be listed,
    // since the result of Find is used unchecked, and T must match the option's kind or std::get
    // throws.
    template <class T>
    T Shown(const char* name) const {
        return std::get<T>(model.Find(name)->shown);
    }

    // The test's owning pointer; the registry keeps only a weak one. Declared before the model, it
    // is destroyed after it.
    std::shared_ptr<Knobs> knobs = std::make_shared<Knobs>();
    OptionsModel model;
};

TEST_F(OptionsModelTest, CategoriesByNameAndOptionsBySortPriorityThenName) {
    ASSERT_EQ(model.Categories().size(), 3u);
    EXPECT_EQ(model.Categories()[0].name, "Adverts");
    EXPECT_EQ(model.Categories()[1].name, "Default");  // the option without a category
    EXPECT_EQ(model.Categories()[2].name, "Game");
    // No priority sorts as 0, after -1.
    EXPECT_EQ(Names(0), (std::vector<std::string>{"Early", "Run"}));
    // Speed has priority 0 and comes first; Flag and Level tie at 1 and fall back to their names.
    EXPECT_EQ(Names(2), (std::vector<std::string>{"Speed", "Flag", "Level"}));
}

TEST_F(OptionsModelTest, AWriteIsReadBackSoARefusedValueShowsTheOldOne) {
    EXPECT_TRUE(model.Write("Level", OptionValue{int32_t{20}}));
    EXPECT_EQ(knobs->level, 20);
    EXPECT_EQ(Shown<int32_t>("Level"), 20);

    knobs->refuseSpeed = true;
    // Write reports that the option takes writes, not that the value stuck: the setter drops 12,
    // and reading back gives the old 8.
    EXPECT_TRUE(model.Write("Speed", OptionValue{12.0f}));
    EXPECT_FLOAT_EQ(Shown<float>("Speed"), 8.0f);

    // Its null setter is what makes it read-only.
    EXPECT_FALSE(model.Write("Shown only", OptionValue{int32_t{1}}));  // read-only
    EXPECT_FALSE(model.Write("Run", OptionValue{true}));               // an action
    EXPECT_TRUE(model.Run("Run"));
    EXPECT_EQ(knobs->runs, 1);
}

TEST_F(OptionsModelTest, ValuesChangedElsewhereShowOnlyOnceAnnounced) {
    knobs->level = 5;
    knobs->flag = true;
    model.Refresh();
    EXPECT_EQ(Shown<int32_t>("Level"), 0);  // not announced: the panel shows what it read

    // Naming one property makes only that one be read again: Level becomes 5 while Flag still
    // shows false, though it changed too.
    knobs->Announce("Level");
    model.Refresh();
    EXPECT_EQ(Shown<int32_t>("Level"), 5);
    EXPECT_FALSE(Shown<bool>("Flag"));

    knobs->Announce("");  // every property
    model.Refresh();
    EXPECT_TRUE(Shown<bool>("Flag"));
}

TEST_F(OptionsModelTest, AContainerThatIsGoneDropsOutAndTakesNoWrites) {
    std::weak_ptr<Knobs> weak = knobs;
    knobs.reset();  // the registry holds containers weakly
    EXPECT_TRUE(weak.expired());
    // The model still lists the option from its last refresh, so the write itself must notice that
    // the container is gone.
    EXPECT_FALSE(model.Write("Level", OptionValue{int32_t{3}}));
    model.Refresh();
    EXPECT_TRUE(model.Categories().empty());
}

TEST_F(OptionsModelTest, RegisteringTwiceListsOnceAndRemovingEmptiesTheList) {
    DebugPanel::AddOptionContainer(knobs);
    EXPECT_EQ(DebugPanel::Containers().size(), 1u);
    DebugPanel::RemoveOptionContainer(*knobs);
    model.Refresh();
    EXPECT_TRUE(model.Categories().empty());
    // A subscription left behind would let the container call into a model that no longer lists
    // it.
    EXPECT_FALSE(knobs->changed.HasSubscribers());  // the model let go of the container
}

TEST(OptionValueTest, AValueOfAnotherKindIsConvertedToThePropertysKind) {
    struct Case {
        OptionValue in;
        OptionKind kind;
        OptionValue out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Floats round to the nearest integer, so 2.6 gives 3 and -2.6 gives -3. Values too large for
    // the type stop at its maximum, and NaN becomes 0. As a bool, any number but zero is true,
    // negative ones included.
    const Case cases[] = {
        {OptionValue{2.6f}, OptionKind::Int, OptionValue{int32_t{3}}},
        {OptionValue{-2.6f}, OptionKind::Int, OptionValue{int32_t{-3}}},
        {OptionValue{1e20f}, OptionKind::Int, OptionValue{std::numeric_limits<int32_t>::max()}},
        {OptionValue{nan}, OptionKind::Int, OptionValue{int32_t{0}}},
        {OptionValue{int32_t{0}}, OptionKind::Bool, OptionValue{false}},
        {OptionValue{int32_t{-4}}, OptionKind::Bool, OptionValue{true}},
        {OptionValue{true}, OptionKind::Float, OptionValue{1.0f}},
        {OptionValue{int32_t{7}}, OptionKind::Int, OptionValue{int32_t{7}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertValue(c.in, c.kind), c.out);
}

}  // namespace

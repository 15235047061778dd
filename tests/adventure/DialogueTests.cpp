// Dialogue typing (one code point per frame), its end, the trigger without a manager, and the
// phrase tables with the translator.

#include "adventure/dialogue/DialogueManager.h"
#include "adventure/dialogue/DialogueTrigger.h"
#include "adventure/dialogue/Translator.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Utf8.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;

namespace {

// Drives the dialogue box one frame at a time and reads its state back from the labels, the panel
// and the end event. Box builds the object tree, hands the labels and panel to a DialogueManager
// and counts how often a conversation ends. Its reference members are initialised from one another
// in declaration order, so tw, root and panel must stay ahead of what is made from them. The
// remaining tests cover a trigger with no manager in the scene, and a Translator whose current
// table feeds a label.
struct Box {
    TestWorld tw;
    SceneObject& root = tw.world().CreateObject("Dialogue");
    SceneObject& panel = root.CreateChild("Panel");
    UI::Label& name = panel.CreateChild("Name").AddComponent<UI::Label>();
    UI::Label& text = panel.CreateChild("Text").AddComponent<UI::Label>();
    DialogueManager& manager = root.AddComponent<DialogueManager>();
    int ended = 0;
    Box() {
        manager.nameText = name;
        manager.dialogueText = text;
        manager.popupPanel = panel;
        manager.OnEndDialogue.AddListener([this] { ++ended; });
        // The panel starts hidden, so a later activeSelf() of true can only come from
        // StartDialogue.
        panel.SetActive(false);
        tw.StepFrames(1);
    }
};

} // namespace

TEST(Dialogue, TypesOneCodePointPerFrameAndNextShowsTheNextSentenceAtOnce) {
    Box b;
    const std::string first = "Ça va, Mira? 🌙"; // two- and four-byte characters
    b.manager.StartDialogue({"Old Tom", "", {first, "Follow the lanterns."}});
    EXPECT_TRUE(b.panel.activeSelf());
    EXPECT_EQ(b.name.text, "Old Tom");
    const size_t length = UI::Utf8::Length(first);
    // One character is already there when StartDialogue returns, so the count starts at 1 and each
    // comparison comes before its frame. PrefixBytes turns code points into bytes: for shown = 1
    // it must give 2, because "Ç" takes two bytes and a cut at one would split it.
    for (size_t shown = 1; shown <= length; ++shown) {
        ASSERT_EQ(b.text.text, first.substr(0, UI::Utf8::PrefixBytes(first, shown))) << shown;
        b.tw.StepFrames(1);
    }
    EXPECT_EQ(b.text.text, first); // the last character came with the length-th frame

    b.manager.DisplayNextSentence();
    b.tw.StepFrames(3);
    // One character at once plus three frames makes four.
    EXPECT_EQ(b.text.text, "Foll");
    b.manager.StartDialogue({"Old Tom", "", {"Again.", "Twice."}}); // restarts while open
    b.manager.DisplayNextSentence();                                // while typing
    // Ten frames are more than "Twice." needs, so typing left over from "Foll" or "Again." would
    // have time to show up in the label.
    b.tw.StepFrames(10);
    EXPECT_EQ(b.text.text, "Twice."); // nothing of the earlier sentence comes back

    // The scale is set to 0 first, so the 1 read below proves that the end of the conversation
    // restores it. Both sentences are used up, so the next call ends the dialogue.
    Time::SetTimeScale(0);
    b.manager.DisplayNextSentence();
    EXPECT_TRUE(b.tw.log().Contains("End of Conversation"));
    EXPECT_EQ(b.ended, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(Dialogue, EmptyDialogueEndsAtOnce) {
    Box b;
    b.manager.StartDialogue({"Nobody", "", {}});
    // Counted before any frame is stepped: the end comes inside StartDialogue itself.
    EXPECT_EQ(b.ended, 1);
    b.tw.StepFrames(30); // the box shrinks away
    EXPECT_NEAR(b.panel.transform().localScale().y, 0, 1e-6f);
    // Reopening must undo the shrink within the call, since no frame runs before the scale is
    // read.
    b.manager.StartDialogue({"Nobody", "", {"Back."}});
    EXPECT_EQ(b.panel.transform().localScale().y, 1.0f); // reopened at full size
}

TEST(Dialogue, TriggerWithoutManagerWarnsAndSkips) {
    TestWorld tw;
    auto& trigger = tw.world().CreateObject("Zone").AddComponent<DialogueTrigger>();
    tw.ExpectWarning("[ADVENTURE] No DialogueManager in the scene");
    trigger.TriggerDialogue();
}

TEST(Translator, PhraseTablesAndLanguages) {
    TestWorld tw;
    OriginalPhrases english;
    english.language = "English";
    english.phrases = {{"door", "The door is locked."}, {"door", "second"}, {"hi", "Hello"}};
    TranslatedPhrases french;
    french.language = "French";
    french.originalPhrases = &english;
    french.phrases = {{"door", "La porte est fermée."}};

    EXPECT_EQ(english["door"], "The door is locked."); // the first of two wins
    EXPECT_EQ(english["missing"], "Key not found.");

    auto& translator = tw.world().CreateObject("Translator").AddComponent<Translator>();
    EXPECT_EQ(translator["door"], "Key not found."); // no tables yet
    EXPECT_EQ(translator.CurrentLanguage(), "");
    translator.phrases = {&english};
    EXPECT_EQ(Translator::Instance(), &translator);

    // An unknown name, an index past the single table and a negative index are all refused, and
    // the current language stays as it was.
    EXPECT_FALSE(translator.SetLanguage("French"));
    EXPECT_FALSE(translator.SetLanguage(3));
    EXPECT_FALSE(translator.SetLanguage(-1));
    EXPECT_EQ(translator.CurrentLanguage(), "English");
    translator.SetLanguage(french); // unknown: added and current
    EXPECT_EQ(translator.phrases.size(), 2u);
    EXPECT_EQ(translator["door"], "La porte est fermée.");
    // "hi" exists in the English table only. The link through originalPhrases gives no fallback,
    // so the lookup reports a missing key.
    EXPECT_EQ(translator["hi"], "Key not found.");
    EXPECT_TRUE(translator.SetLanguage("English"));
    translator.SetLanguage(french); // known: not added twice
    EXPECT_EQ(translator.phrases.size(), 2u);
    // Index 0 is the English table, the first one listed. The caption below depends on this, as
    // French has no "hi".
    EXPECT_TRUE(translator.SetLanguage(0));

    SceneObject& labelObject = tw.world().CreateObject("Caption");
    auto& label = labelObject.AddComponent<UI::Label>();
    auto& translated = labelObject.AddComponent<TranslatedText>();
    translated.phraseKey = "hi";
    tw.StepFrames(1);
    EXPECT_EQ(label.text, "Hello");
}

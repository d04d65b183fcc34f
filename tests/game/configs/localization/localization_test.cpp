/*
 * Loads a Localization from table text, a wanted language and the settings that say which
 * languages are offered, then looks up keys and checks the fallbacks and the log. The later tests
 * go one level down, to the two text steps: FormatComposite puts arguments into {0} places, and
 * ApplyPluralForms picks a word form from constructions such as [0|enemy|enemies]. Faulty texts
 * are expected to be logged and still give something to show.
 */
#include "game/configs/localization/localization.h"

#include <gtest/gtest.h>

#include "engine/log/log_sinks.h"
#include "game/configs/localization/text_format.h"

namespace rumpus::configs {
namespace {

// Each row has a purpose: "=comment" and "lonely" must not become keys, "english_only" lacks the
// Russian cell, and "dup" appears twice. In "two_lines" the table holds a backslash and an n,
// which the lookup returns as a real line break.
const char* const kTable =
    "Key,English,Russian\r\n"
    "=comment,ignored,ignored\r\n"
    "lonely\r\n"
    "kills,\"{0} [0|enemy|enemies]\",\"{0} [0|враг|врага|врагов]\"\r\n"
    "two_lines,First\\nSecond,Первая\\nВторая\r\n"
    "english_only,Only English\r\n"
    "dup,first,первый\r\n"
    "dup,second,второй\r\n"
    "tipA,A,А\r\n"
    "tipB,B,Б\r\n";

// The last value marks a language as disabled, so Spanish is listed but not offered.
LocalizationSettings RussianOffered() {
    LocalizationSettings settings;
    settings.Items.push_back({SystemLanguage::English, "Ui/Icons/flag_en", false});
    settings.Items.push_back({SystemLanguage::Russian, "Ui/Icons/flag_ru", false});
    settings.Items.push_back({SystemLanguage::Spanish, "Ui/Icons/flag_es", true});
    return settings;
}

TEST(Localization, LookupsAndFallbacks) {
    engine::ScopedLogCapture log;
    Localization l10n;
    // The settings are empty, yet English loads: it needs no entry there.
    l10n.Load(std::string(kTable), SystemLanguage::English, {});
    EXPECT_TRUE(l10n.IsReady());
    EXPECT_TRUE(log->Contains("English localization loaded"));
    EXPECT_EQ(l10n.Localize("missing_key"), "missing_key");
    EXPECT_EQ(l10n.Localize("two_lines"), "First\nSecond");
    // The later of two rows with the same key wins.
    EXPECT_EQ(l10n.Localize("dup"), "second");
    EXPECT_FALSE(l10n.Contains("=comment"));
    EXPECT_FALSE(l10n.Contains("lonely"));
    EXPECT_EQ(l10n.GetAllWithPrefix("tip"), (std::vector<std::string>{"tipA", "tipB"}));
}

TEST(Localization, OfferedLanguageUsesItsColumnAndShortRowsFallBackToTheFirst) {
    engine::ScopedLogCapture log;
    Localization l10n;
    l10n.Load(std::string(kTable), SystemLanguage::Russian, RussianOffered());
    EXPECT_EQ(l10n.Current(), SystemLanguage::Russian);
    // The argument 5 fills {0} and also picks the third Russian form.
    EXPECT_EQ(l10n.Localize("kills", {"5"}), "5 врагов");
    // The row ends before the Russian column, so the text of the first language is used.
    EXPECT_EQ(l10n.Localize("english_only"), "Only English");
    EXPECT_EQ(l10n.GetLanguageIcon(SystemLanguage::Russian), "Ui/Icons/flag_ru");
    EXPECT_EQ(l10n.GetSupportedLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Russian}));
}

TEST(Localization, UnofferedOrMissingLanguageFallsBackToEnglish) {
    engine::ScopedLogCapture log;
    Localization l10n;
    l10n.Load(std::string(kTable), SystemLanguage::Russian, {});  // not offered
    EXPECT_EQ(l10n.Current(), SystemLanguage::English);
    EXPECT_FALSE(l10n.IsLanguageSupported(SystemLanguage::Russian));

    LocalizationSettings spanish;
    spanish.Items.push_back({SystemLanguage::Spanish, "", false});
    l10n.Load(std::string(kTable), SystemLanguage::Spanish, spanish);  // offered, but no column
    EXPECT_EQ(l10n.Current(), SystemLanguage::English);
    EXPECT_TRUE(log->Contains(
        "There is no localization for Spanish language in LocKit, using default English language"));
    // Shows that the English column was really loaded, not just reported as current.
    EXPECT_EQ(l10n.Localize("dup"), "second");
}

TEST(Localization, TableWithoutEnglishColumnStillShowsItsFirstLanguage) {
    engine::ScopedLogCapture log;
    Localization l10n;
    // English is wanted but the table has only German, so its first language column is used
    // instead of showing bare keys.
    l10n.Load(std::string("Key,German\ngreeting,Hallo\n"), SystemLanguage::English, {});
    EXPECT_EQ(l10n.Localize("greeting"), "Hallo");
}

TEST(Localization, MissingTableShowsKeys) {
    engine::ScopedLogCapture log;
    Localization l10n;
    // No table at all still leaves the object ready; each lookup then gives back its key, and the
    // failure is logged once.
    l10n.Load(std::nullopt, SystemLanguage::English, {});
    EXPECT_TRUE(l10n.IsReady());
    EXPECT_EQ(l10n.Localize("home_shop"), "home_shop");
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
}

TEST(Localization, MalformedFormatLogsAndShowsTheText) {
    engine::ScopedLogCapture log;
    Localization l10n;
    // The first text has an unclosed brace, the second asks for argument 1 when only argument 0 is
    // given. Each lookup logs one error and returns the text unformatted.
    l10n.Load(std::string("Key,English\nbad,Level {0\nmissing,Level {1}\n"), SystemLanguage::English, {});
    EXPECT_EQ(l10n.Localize("bad", {"3"}), "Level {0");
    EXPECT_EQ(l10n.Localize("missing", {"3"}), "Level {1}");
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2);
}

struct PluralCase {
    const char* argument;
    const char* expected;
};

class Plural : public ::testing::TestWithParam<PluralCase> {};

TEST_P(Plural, ChoosesTheFormByTheNumber) {
    engine::ScopedLogCapture log;
    // The same argument goes through both steps: for "21" the first gives "21
    // [0|single|plural2|plural5]" and the second "21 single".
    EXPECT_EQ(ApplyPluralForms(FormatComposite("{0} [0|single|plural2|plural5]", {GetParam().argument}),
                               {GetParam().argument}),
              GetParam().expected);
}

// A last digit of 1 gives the first form, 2 to 4 the second, and the rest the third. Endings 11 to
// 14 are the exception and take the third, so 21 is single but 11 and 111 are plural5. Negative
// numbers and words also take the third form. The spaces of " 7 " stay in the text, hence the
// double space.
INSTANTIATE_TEST_SUITE_P(Table, Plural,
                         ::testing::Values(PluralCase{"1", "1 single"}, PluralCase{"21", "21 single"},
                                           PluralCase{"101", "101 single"}, PluralCase{"2", "2 plural2"},
                                           PluralCase{"3", "3 plural2"}, PluralCase{"4", "4 plural2"},
                                           PluralCase{"22", "22 plural2"}, PluralCase{"5", "5 plural5"},
                                           PluralCase{"11", "11 plural5"}, PluralCase{"12", "12 plural5"},
                                           PluralCase{"14", "14 plural5"}, PluralCase{"111", "111 plural5"},
                                           PluralCase{"0", "0 plural5"}, PluralCase{"-1", "-1 plural5"},
                                           PluralCase{" 7 ", " 7  plural5"},
                                           PluralCase{"many", "many plural5"}));

TEST(PluralForms, ThreePartFormAndErrors) {
    engine::ScopedLogCapture log;
    // With two forms, the second serves both plurals: 21 gives "enemy", 3 and 12 give "enemies".
    // {0} stays because this step does not fill in arguments.
    EXPECT_EQ(ApplyPluralForms("{0} [0|enemy|enemies]", {"21"}), "{0} enemy");
    EXPECT_EQ(ApplyPluralForms("[0|enemy|enemies]", {"3"}), "enemies");
    EXPECT_EQ(ApplyPluralForms("[0|enemy|enemies]", {"12"}), "enemies");
    // Refers to argument 1 with one argument: logged, and the plural5 form (here the plural2 one) is used.
    EXPECT_EQ(ApplyPluralForms("[1|a|b] and [0|x|y|z]", {"1"}), "b and x");
    EXPECT_TRUE(log->Contains(
        "Not enough parameters in localized string. Number of parameters is 1, but argNumber is 1"));
    // An argument that is not a number is logged, and the last form is used.
    EXPECT_EQ(ApplyPluralForms("[0|a|b|c]", {"lots"}), "c");
    EXPECT_TRUE(log->Contains("Cannot parse argument 0, which is lots."));
    EXPECT_EQ(ApplyPluralForms("[0|a|b|c] [0|a|b|c]", {"2"}), "b b");
    // Brackets count as a construction only when they begin with an argument number; others are
    // left as plain text.
    EXPECT_EQ(ApplyPluralForms("no [constructions] here [x|y]", {"2"}), "no [constructions] here [x|y]");
    EXPECT_EQ(ApplyPluralForms("[0|a\nb|c]", {"2"}), "[0|a\nb|c]");  // a construction stays on one line
}

TEST(PluralForms, ReplacementReferencesEndInsteadOfLoopingOrGrowing) {
    engine::ScopedLogCapture log;
    // $0 stands for the construction itself: the pass changes nothing, and the next construction is still
    // done.
    EXPECT_EQ(ApplyPluralForms("[0|$0|x] [0|one|few|many]", {"1"}), "[0|$0|x] one");
    // A doubled dollar stands for one dollar sign, so "$$5" becomes "$5". "$1" below refers to
    // nothing and stays as written.
    EXPECT_EQ(ApplyPluralForms("[0|$$5|x]", {"1"}), "$5");
    EXPECT_EQ(ApplyPluralForms("[0|$1|x]", {"1"}), "$1");
    // A form that doubles its construction each pass is stopped with an error.
    const std::string grown = ApplyPluralForms("[0|$0$0|y]", {"1"});
    // One pass turns the 10-character construction into two copies of itself, 20 characters, and
    // each further pass would double it again. The result must stay within 64 * 1024 bytes.
    EXPECT_LE(grown.size(), size_t{64} * 1024);
    EXPECT_TRUE(log->Contains("Plural forms keep growing the localized text"));
}

TEST(TextFormat, CompositeFormat) {
    EXPECT_EQ(FormatComposite("LVL {0}/{1}", {"1", "3"}), "LVL 1/3");
    // The number after the comma is a width: 4 puts two spaces before "ab", -4 puts them after it.
    // The D2 part has no effect on text, and doubled braces give single ones.
    EXPECT_EQ(FormatComposite("{{literal}} {0,4}|{0,-4}|{0:D2}", {"ab"}), "{literal}   ab|ab  |ab");
    // The letter takes two bytes in UTF-8 but counts as one character, so two spaces are added,
    // not one.
    EXPECT_EQ(FormatComposite("{0,3}", {"я"}), "  я");
    // FormatComposite itself throws; logging the error and showing the raw text, as in the
    // malformed test above, is done by Localize. "{1}" and "{99999999}" are well formed but point
    // past the single argument.
    for (const char* bad : {"{", "}", "{x}", "{0", "{1}", "{0,}", "{0:{}", "{99999999}"}) {
        EXPECT_THROW(FormatComposite(bad, {"a"}), TextFormatError) << bad;
    }
}

}  // namespace
}  // namespace rumpus::configs

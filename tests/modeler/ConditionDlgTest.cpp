/*
 * Drives the condition dialog the way a user would and compares what it shows and what it hands
 * back with literal texts. Two builders make the sample elements, an ambiance with values and an
 * average without, and small readers turn the dialog's state into strings, so that one comparison
 * covers label, text, unit and visibility. A test sets the dialog's element pointer first, then
 * either creates the dialog to inspect it or runs it modally with a lambda that plays the user and
 * ends on OK or Cancel. The element belongs to the test and has to outlive the dialog; edits are
 * expected in a separate result, with the element itself unchanged.
 */
#include "modeler/ConditionDlg.h"

#include "platform/ui/ComboBox.h"
#include "tests/modeler/DialogTesting.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Builds an ambiance with id 4006 and colour index 6, numbers that the OK test looks for again in
// the copy. T, R and F are texts, not numbers, which lets a test pass something like "n/a". The
// default texts 20, 0.11 and 0 differ from each other, so a field filled from the wrong member
// shows.
std::unique_ptr<CBCondition> Ambiance(int type, const char* T = "20", const char* R = "0.11", const char* F = "0")
{
    return std::make_unique<CBCondition>(4006, CONDITION_LIST_AMBIANCES, type, 6,
                                         "Interieur standard (20\xB0"
                                         "C)",
                                         T, R, F);
}

// An average carries the same three value texts as an ambiance, here "0", but the dialog is
// expected to hide both value fields for it.
std::unique_ptr<CBCondition> Average(int type)
{
    return std::make_unique<CBCondition>(4005, CONDITION_LIST_OUTPUTS, type, 6, "Flux Moyen 1", "0", "0", "0");
}

// Finds the type box through its control id, so the dialog must have been created first: call this
// after Create or inside the steps of a modal run.
CComboBox* Types(const CConditionDlg& dialog)
{
    return dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_CONDITION_TYPE));
}

// The user's choice of an entry in the open list.
void Choose(const CConditionDlg& dialog, int entry)
{
    QComboBox* combo = Types(dialog)->GetComboBox();
    // Changing the index from code does not make Qt emit activated, which it keeps for user
    // actions, so the signal is emitted by hand. The index is set first so that a handler reading
    // the selection already finds the new entry.
    combo->setCurrentIndex(entry);
    emit combo->activated(entry);
}

// Reads the list through the wrapper rather than from the Qt box, which gives the texts in the
// program's single-byte encoding; the expected entries can then be written with escapes such as
// \xE9.
std::vector<std::string> Entries(const CConditionDlg& dialog)
{
    std::vector<std::string> out;
    for (int i = 0; i < Types(dialog)->GetCount(); ++i) {
        CString text;
        Types(dialog)->GetLBText(i, text);
        out.push_back(text.str());
    }
    return out;
}

void Retype(QLineEdit* edit, const QString& text)
{
    // With the old text selected, the first accepted keystroke replaces it; without this the new
    // text would be added to the old one.
    edit->selectAll();
    TypeText(edit, text);
}

// What a value field shows: hidden, or its label, text and unit.
std::string Field(const CConditionDlg& dialog, int field, int label, int unit)
{
    // Field, label and unit have to appear and vanish together. A mismatch is reported here, so
    // callers can compare one string and still cover all three controls.
    const bool shown = IsShown(dialog, field);
    EXPECT_EQ(IsShown(dialog, label), shown);
    EXPECT_EQ(IsShown(dialog, unit), shown);
    if (!shown)
        return "hidden";
    // An exchange ambiance with T = 20 gives the label, then "[20]", then the unit; the brackets
    // make an empty field visible as "[]".
    return TextOf(dialog, label) + " [" + TextOf(dialog, field) + "] " + TextOf(dialog, unit);
}

std::string First(const CConditionDlg& dialog)
{
    return Field(dialog, IDC_CONDITION_FIRST_VALUE, IDC_CONDITION_FIRST_LABEL, IDC_CONDITION_FIRST_UNIT);
}

std::string Second(const CConditionDlg& dialog)
{
    return Field(dialog, IDC_CONDITION_SECOND_VALUE, IDC_CONDITION_SECOND_LABEL, IDC_CONDITION_SECOND_UNIT);
}

const std::string TEMPERATURE_LABEL = "Temp\xE9rature";
// Split in two because C is a hexadecimal digit: in one literal the escape would run on as B0C,
// which does not fit a char. The r in the label above ends its escape by itself. The same split
// appears wherever a, b, c, d, e or f would follow an escape.
const std::string CELSIUS = "\xB0"
                            "C";
const std::string RESISTANCE = "Resistance de surface";
const std::string RESISTANCE_UNIT = "m.\xB0"
                                    "C/W";

} // namespace

// Takes one modal session from exchange to flux, back to exchange and on to no flux, then cancels.
// The steps depend on each other, since a later expectation relies on what an earlier choice left
// in the fields.
TEST(ConditionDlg, AnExchangeAmbianceShowsBothValuesAndTheTypeChangesThem)
{
    auto element = Ambiance(AMBIANCE_TYPE_EXCHANGE);
    CConditionDlg dialog;
    dialog.element = element.get();
    const int answer = RunModal(dialog, [&] {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "Ambiance");
        // The test has set nothing but the element, so the caption, this flag and the list of
        // entries must all come from the element itself.
        EXPECT_EQ(dialog.ambiance, 1);
        const std::vector<std::string> want = {"Temp\xE9rature impos\xE9"
                                               "e",
                                               "Perte thermique", "Flux constant", "Flux nul"};
        EXPECT_EQ(Entries(dialog), want);
        EXPECT_EQ(Types(dialog)->GetCurSel(), 1);
        EXPECT_EQ(TextOf(dialog, IDC_CONDITION_NAME), "Interieur standard (20\xB0"
                                                      "C)");
        EXPECT_EQ(First(dialog), TEMPERATURE_LABEL + " [20] " + CELSIUS);
        EXPECT_EQ(Second(dialog), RESISTANCE + " [0.11] " + RESISTANCE_UNIT);

        // Flux puts the element's F, "0", in the first field in place of the temperature 20, and
        // the second field disappears.
        Choose(dialog, 2);
        EXPECT_EQ(dialog.type, AMBIANCE_TYPE_FLUX);
        EXPECT_EQ(First(dialog), "Flux [0] W/m\xB2");
        EXPECT_EQ(Second(dialog), "hidden");

        // Going back does not reload the element. The first field still holds the 0 left by the
        // flux, not 20, and the resistance comes back as the default 0.06, not the element's 0.11.
        Choose(dialog, 1);
        EXPECT_EQ(dialog.type, AMBIANCE_TYPE_EXCHANGE);
        EXPECT_EQ(First(dialog), TEMPERATURE_LABEL + " [0] " + CELSIUS) << "the label follows; the text stays";
        EXPECT_EQ(Second(dialog), RESISTANCE + " [0.06] " + RESISTANCE_UNIT) << "the default resistance";

        Choose(dialog, 3);
        EXPECT_EQ(First(dialog), "hidden");
        EXPECT_EQ(Second(dialog), "hidden");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    // Cancel produces no result, and the checks below show that the three type changes stayed
    // inside the dialog.
    EXPECT_EQ(dialog.result, nullptr);
    EXPECT_EQ(element->type, AMBIANCE_TYPE_EXCHANGE);
    EXPECT_EQ(element->T, "20");
    EXPECT_EQ(element->R, "0.11");
}

// Opens a fresh dialog for each type and checks the selected entry together with the two fields.
// No choice is made here, so this covers the initial filling alone.
TEST(ConditionDlg, EachAmbianceTypeOpensOnItsEntryAndFields)
{
    const struct {
        int type;
        int entry;
        std::string first;
        std::string second;
    } cases[] = {
        {AMBIANCE_TYPE_TEMPERATURE, 0, TEMPERATURE_LABEL + " [20] " + CELSIUS, "hidden"},
        {AMBIANCE_TYPE_EXCHANGE, 1, TEMPERATURE_LABEL + " [20] " + CELSIUS, RESISTANCE + " [0.11] " + RESISTANCE_UNIT},
        {AMBIANCE_TYPE_FLUX, 2, "Flux [-1000] W/m\xB2", "hidden"},
        {AMBIANCE_TYPE_NO_FLUX, 3, "hidden", "hidden"},
        // A contact from a document: no entry, the fields as the template made them.
        {AMBIANCE_TYPE_CONTACT, CB_ERR, "Valeur de temp\xE9rature [] \xB0 C",
         "R\xE9sistance de surface [] W/m\xB2.\xB0"
         "C"},
    };
    for (const auto& c : cases) {
        // T, R and F are three different texts: a flux case that read T by mistake would show 20
        // instead of -1000.
        auto element = Ambiance(c.type, "20", "0.11", "-1000");
        CConditionDlg dialog;
        dialog.element = element.get();
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.type, c.type);
        // CB_ERR as expected entry means that no line of the list is selected, which is how a type
        // without an entry of its own must open.
        EXPECT_EQ(Types(dialog)->GetCurSel(), c.entry) << "type " << c.type;
        EXPECT_EQ(First(dialog), c.first) << "type " << c.type;
        EXPECT_EQ(Second(dialog), c.second) << "type " << c.type;
    }
}

// Checks the opening state of each output type, then one modal change to the last entry. An
// undefined type opens on the same entry as the mean temperature, so two types share entry 1.
TEST(ConditionDlg, AnAverageOffersThreeTypesAndNoValue)
{
    const struct {
        int type;
        int entry;
    } cases[] = {{OUTPUT_TYPE_MEAN_FLUX, 0},
                 {OUTPUT_TYPE_MEAN_TEMPERATURE, 1},
                 {OUTPUT_TYPE_UNDEFINED, 1},
                 {OUTPUT_TYPE_NONE, 2}};
    for (const auto& c : cases) {
        auto element = Average(c.type);
        CConditionDlg dialog;
        dialog.element = element.get();
        ASSERT_TRUE(dialog.Create());
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "Moyenne");
        const std::vector<std::string> want = {"Flux moyen", "Temp\xE9rature moyenne", "Aucune sortie"};
        EXPECT_EQ(Entries(dialog), want);
        EXPECT_EQ(Types(dialog)->GetCurSel(), c.entry) << "type " << c.type;
        EXPECT_EQ(First(dialog), "hidden");
        EXPECT_EQ(Second(dialog), "hidden");
    }

    auto element = Average(OUTPUT_TYPE_MEAN_FLUX);
    CConditionDlg dialog;
    dialog.element = element.get();
    // Entry 2 is "Aucune sortie", so OK has to give OUTPUT_TYPE_NONE while the source element
    // keeps its mean flux.
    const int answer = RunModal(dialog, [&] {
        Choose(dialog, 2);
        EXPECT_EQ(First(dialog), "hidden");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    // Ownership of the copy passes to the test here; it is no longer the dialog's to release.
    std::unique_ptr<CBCondition> result = dialog.TakeResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->type, OUTPUT_TYPE_NONE);
    EXPECT_EQ(result->listFlag, CONDITION_LIST_OUTPUTS);
    EXPECT_EQ(element->type, OUTPUT_TYPE_MEAN_FLUX);
}

// Every row starts from an exchange with T 20, R 0.11 and F 7 and names what the copy must hold. A
// typed value goes to the member that the final type uses: with "to flux", 250 lands in F while T
// and R keep 20 and 0.11. Members whose field is not on view keep the element's text.
TEST(ConditionDlg, OKGivesACopyWithTheEditedNameTypeAndValues)
{
    const struct {
        const char* name;
        int entry; // -1 keeps the type
        // A null text leaves that field alone; it is used where the final type hides the field.
        const char* first;
        const char* second;
        int type;
        const char* T;
        const char* R;
        const char* F;
    } cases[] = {
        {"exchange", -1, "-5", "0.13", AMBIANCE_TYPE_EXCHANGE, "-5", "0.13", "7"},
        {"to imposed temperature", 0, "35", nullptr, AMBIANCE_TYPE_TEMPERATURE, "35", "0.11", "7"},
        {"to flux", 2, "250", nullptr, AMBIANCE_TYPE_FLUX, "20", "0.11", "250"},
        {"to no flux", 3, nullptr, nullptr, AMBIANCE_TYPE_NO_FLUX, "20", "0.11", "7"},
    };
    for (const auto& c : cases) {
        auto element = Ambiance(AMBIANCE_TYPE_EXCHANGE, "20", "0.11", "7");
        // Set before the dialog runs, so that the last check of the loop can tell whether OK
        // touched this flag on the element.
        element->shown = 0;
        CConditionDlg dialog;
        dialog.element = element.get();
        const int answer = RunModal(dialog, [&] {
            Retype(EditOf(dialog, IDC_CONDITION_NAME), QString::fromUtf8("Salle à 21°C"));
            // The type is chosen before the values are typed, because a choice can refill the
            // first field: going to flux replaces 20 by F, and a value typed earlier would be
            // lost.
            if (c.entry >= 0)
                Choose(dialog, c.entry);
            if (c.first)
                Retype(EditOf(dialog, IDC_CONDITION_FIRST_VALUE), c.first);
            if (c.second)
                Retype(EditOf(dialog, IDC_CONDITION_SECOND_VALUE), c.second);
            Press(dialog, IDOK);
        });
        EXPECT_EQ(answer, IDOK) << c.name;
        std::unique_ptr<CBCondition> result = dialog.TakeResult();
        ASSERT_NE(result, nullptr) << c.name;
        // A different object is required, as the caller keeps the element and takes ownership of
        // the result.
        EXPECT_NE(result.get(), element.get());
        // The name was typed as Unicode and is stored with one byte per character: à becomes E0
        // and ° becomes B0.
        EXPECT_STREQ(result->name, "Salle \xE0 21\xB0"
                                   "C")
            << c.name;
        EXPECT_EQ(result->type, c.type) << c.name;
        EXPECT_EQ(result->T, c.T) << c.name;
        EXPECT_EQ(result->R, c.R) << c.name;
        EXPECT_EQ(result->F, c.F) << c.name;
        EXPECT_EQ(result->id, 4006) << "the copy keeps the element's identity";
        EXPECT_EQ(result->listFlag, CONDITION_LIST_AMBIANCES);
        EXPECT_EQ(result->colorIndex, 6);
        EXPECT_EQ(result->GetColor(), element->GetColor());

        // Everything that was edited in the dialog is compared with its starting value on the
        // element, which must not have changed before the caller uses the copy.
        EXPECT_STREQ(element->name, "Interieur standard (20\xB0"
                                    "C)");
        EXPECT_EQ(element->type, AMBIANCE_TYPE_EXCHANGE);
        EXPECT_EQ(element->T, "20");
        EXPECT_EQ(element->R, "0.11");
        EXPECT_EQ(element->F, "7");
        EXPECT_EQ(element->shown, 0);
    }
}

TEST(ConditionDlg, ValueFieldsTakeOnlyNumbersOfTwelveCharacters)
{
    // Taken as typed, a resistance that is no number would reach the data file as a perfect
    // contact (its exchange coefficient 1e10), and a text longer than its column could not be saved.
    auto element = Ambiance(AMBIANCE_TYPE_EXCHANGE);
    CConditionDlg dialog;
    dialog.element = element.get();
    ASSERT_TRUE(dialog.Create());
    for (int id : {IDC_CONDITION_FIRST_VALUE, IDC_CONDITION_SECOND_VALUE}) {
        QLineEdit* field = EditOf(dialog, id);
        Retype(field, "1.5");
        // The letter is typed at the end of an accepted number and must be dropped without
        // disturbing the 1.5 already there.
        TypeText(field, "a");
        EXPECT_EQ(TextOf(dialog, id), "1.5") << id;
        // Thirteen characters are typed, sign and point included, so the final 1 is refused and
        // twelve remain.
        Retype(field, "-12.345678901");
        EXPECT_EQ(TextOf(dialog, id), "-12.34567890") << id << ": at most 12 characters";
        // The comma is accepted and kept as typed; it is not rewritten as a point in the field.
        Retype(field, "0,5");
        EXPECT_EQ(TextOf(dialog, id), "0,5") << id << ": a comma is a decimal separator";
    }
    // The name takes any text.
    Retype(EditOf(dialog, IDC_CONDITION_NAME), "T = 20 (a)");
    EXPECT_EQ(TextOf(dialog, IDC_CONDITION_NAME), "T = 20 (a)");
}

TEST(ConditionDlg, ALineEndPastedIntoTheNameBecomesASpace)
{
    auto element = Average(OUTPUT_TYPE_MEAN_FLUX);
    CConditionDlg dialog;
    dialog.element = element.get();
    const int answer = RunModal(dialog, [&] {
        QLineEdit* name = EditOf(dialog, IDC_CONDITION_NAME);
        // Moves the caret behind "Flux Moyen 1" without selecting, so the paste adds to the name
        // instead of replacing it.
        name->end(false);
        QGuiApplication::clipboard()->setText("\nmur nord");
        name->paste();
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    // Here the result is read in place and stays with the dialog, which lives until the end of the
    // test.
    ASSERT_NE(dialog.result, nullptr);
    EXPECT_STREQ(dialog.result->name, "Flux Moyen 1 mur nord");
}

// Asks for help on one control per case and compares the recorded pair of topic number and
// command. The fields of an ambiance lead to 12008 and those of an average to 12009; elsewhere the
// contents are asked for, with 0 as data.
TEST(ConditionDlg, HelpByKindOverTheFieldsAndTheContentsElsewhere)
{
    const struct {
        bool ambiance;
        int control;
        DWORD data;
        UINT command;
    } cases[] = {
        {true, IDC_CONDITION_NAME, 12008, HELP_CONTEXT},
        {true, IDC_CONDITION_TYPE, 12008, HELP_CONTEXT},
        {true, IDC_CONDITION_FIRST_VALUE, 12008, HELP_CONTEXT},
        {true, IDC_CONDITION_SECOND_VALUE, 12008, HELP_CONTEXT},
        {false, IDC_CONDITION_NAME, 12009, HELP_CONTEXT},
        {false, IDC_CONDITION_TYPE, 12009, HELP_CONTEXT},
        {true, IDOK, 0, HELP_FINDER},
        {false, 0, 0, HELP_FINDER},
    };
    for (const auto& c : cases) {
        auto element = c.ambiance ? Ambiance(AMBIANCE_TYPE_EXCHANGE) : Average(OUTPUT_TYPE_MEAN_FLUX);
        CConditionDlg dialog;
        dialog.element = element.get();
        ASSERT_TRUE(dialog.Create());
        // The recorder must exist before help is asked for. A new one for each case keeps the
        // count at one request.
        RecordingHelp help;
        AskHelp(dialog, c.control);
        // Stops the test when nothing was recorded, since the next line reads the first request.
        ASSERT_EQ(help.requests.size(), 1u) << c.control;
        EXPECT_EQ(help.requests[0], std::make_pair(c.data, c.command)) << c.ambiance << " " << c.control;
    }
}

TEST(ConditionDlg, TheTypeBoxIsYellowAndItsListLightYellow)
{
    auto element = Ambiance(AMBIANCE_TYPE_EXCHANGE);
    CConditionDlg dialog;
    dialog.element = element.get();
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    QComboBox* combo = Types(dialog)->GetComboBox();
    EXPECT_EQ(combo->palette().color(QPalette::Button), QColor(255, 255, 0));
    // The open list is a widget with its own palette, so its colours are checked apart from those
    // of the closed box.
    EXPECT_EQ(combo->view()->palette().color(QPalette::Base), QColor(240, 240, 100));
    EXPECT_EQ(combo->view()->palette().color(QPalette::Text), QColor(0, 0, 0));
    // The dialog's brushes must carry the same two colours as the Qt palettes, so a change of
    // colour has to be made in both.
    EXPECT_EQ(dialog.yellowBrush.GetColor(), RGB(255, 255, 0));
    EXPECT_EQ(dialog.lightYellowBrush.GetColor(), RGB(240, 240, 100));
    // A palette does not prove what a style paints, so one pixel of the drawn box is looked at as
    // well, three quarters across and halfway down: (150, 10) in a box of 200 by 20.
    const QImage box = combo->grab().toImage();
    // The style shades the face a little.
    const QColor face = box.pixelColor(box.width() * 3 / 4, box.height() / 2);
    // The limits leave room for shading: (240, 240, 20) passes, while white or a plain grey of 240
    // fails on its blue part.
    EXPECT_TRUE(face.red() > 235 && face.green() > 235 && face.blue() < 120)
        << "the closed box is painted yellow: " << face.name().toStdString();
    EXPECT_TRUE(SavePicture(dialog, "condition_dialog_ambiance.png"));

    auto average = Average(OUTPUT_TYPE_MEAN_FLUX);
    CConditionDlg averageDialog;
    averageDialog.element = average.get();
    ASSERT_TRUE(averageDialog.Create());
    averageDialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(SavePicture(averageDialog, "condition_dialog_average.png"));
}

TEST(ConditionDlg, AValueThatIsNoNumberSurvivesTyping)
{
    // Each keystroke into a value that the ambiance brought and that is no number is taken back
    // to it, and the text is then left as it is.
    struct Case {
        const char* name;
        int type;
        // The field that shows the "n/a" of the row: the second one for the resistance, the first
        // one otherwise.
        int field;
        const char* T;
        const char* R;
        const char* F;
    } cases[] = {
        {"temperature", AMBIANCE_TYPE_TEMPERATURE, IDC_CONDITION_FIRST_VALUE, "n/a", "0.11", "0"},
        {"exchange temperature", AMBIANCE_TYPE_EXCHANGE, IDC_CONDITION_FIRST_VALUE, "n/a", "0.11", "0"},
        {"surface resistance", AMBIANCE_TYPE_EXCHANGE, IDC_CONDITION_SECOND_VALUE, "20", "n/a", "0"},
        {"flux", AMBIANCE_TYPE_FLUX, IDC_CONDITION_FIRST_VALUE, "20", "0.11", "n/a"},
    };
    for (const Case& c : cases) {
        auto element = Ambiance(c.type, c.T, c.R, c.F);
        CConditionDlg dialog;
        dialog.element = element.get();
        const int answer = RunModal(dialog, [&] {
            QLineEdit* field = EditOf(dialog, c.field);
            EXPECT_EQ(TextOf(dialog, c.field), "n/a") << c.name;
            field->setFocus();
            // Typing at the end would make "n/a7", which is still no number, so the field goes
            // back to "n/a".
            field->end(false);
            TypeText(field, "7");
            EXPECT_EQ(TextOf(dialog, c.field), "n/a") << c.name;
            // Replacing the whole text is how such a value gets corrected: the minus takes the
            // place of "n/a", the 4 follows, and the x is refused as in any other number.
            Retype(field, "-4x");
            EXPECT_EQ(TextOf(dialog, c.field), "-4") << c.name;
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(answer, IDCANCEL) << c.name;
    }
}

/*
 * Checks the content checker and the limits that keep outsized content out of the app. The main
 * test writes a small valid package to a temporary folder, makes one change in one file, runs
 * ContentCheck::Run and compares the exit status and the report with what that change should give.
 * Further tests call the parts directly: ContentLimits, ScreenCheck, KindRules and Typography. The
 * line numbers expected in reports depend on the exact layout of the texts in kFiles and on the
 * menu that Package writes, so an added or moved line there changes the cases as well.
 */
#include "com/Project/Check/ContentCheck.h"
#include "TestSupport.h"
#include "com/LoneKind.h"
#include "com/Outils/FontManager.h"
#include "com/Project/Check/CheckReport.h"
#include "com/Project/Check/ContentLimits.h"
#include "com/Project/Check/KindRules.h"
#include "com/Project/Check/ScreenCheck.h"
#include "com/Project/Check/Typography.h"
#include "com/Project/Views/ClassActivite/ViewCorrectSingle.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/system/Package.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The root of the source tree, fixed when the tests are built, so the shipped content is found
// whatever the working folder.
const std::string kSource = GRAMMATICA_SOURCE_DIR;

// One small exercise file per kind, each a single right question (line 6 or 7 is the question).
const std::map<std::string, std::string> kFiles = {
    {"ViewField", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R1 - Le pluriel]]></title>
	<consigne id="1"><![CDATA[Écrivez le pluriel.]]></consigne>
	<question consigneId="1"><![CDATA[il libro#[i libri¤i libri]]]></question>
</data>
)"},
    {"ViewFieldInSentence", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R2 - Les articles]]></title>
	<consigne id="1"><![CDATA[Complétez.]]></consigne>
	<question consigneId="1"><![CDATA[Vorrei|#[dell'¤dell’]|acqua.]]></question>
</data>
)"},
    {"ViewEmpty", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R3 - Les articles]]></title>
	<consigne><![CDATA[Choisissez l'article.]]></consigne>
	<question>
		<sentence><![CDATA[Ecco #1# zaino.]]></sentence>
		<reply id="1"><![CDATA[lo]]></reply>
		<reply id="2"><![CDATA[il]]></reply>
	</question>
</data>
)"},
    {"ViewChoixRadio", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R4 - Le genre]]></title>
	<consigne id="1"><![CDATA[Choisissez.]]></consigne>
	<question consigneId="1">
		<proposal isGood="true"><![CDATA[il fiore]]></proposal>
		<proposal isGood="false"><![CDATA[la fiore]]></proposal>
	</question>
</data>
)"},
    {"ViewCorrectSingle", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R5 - Le genre]]></title>
	<consigne id="1"><![CDATA[Trouvez l'intrus.]]></consigne>
	<question consigneId="1"><![CDATA[#il fiore|la casa|la sedia]]></question>
</data>
)"},
    {"ViewAsso", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R6 - Les pronoms]]></title>
	<consigne><![CDATA[Reliez.]]></consigne>
	<question>
		<proposition id="01" idReponse="02"><![CDATA[io]]></proposition>
		<reponse id="01"><![CDATA[hai]]></reponse>
		<reponse id="02"><![CDATA[ho]]></reponse>
	</question>
</data>
)"},
    {"ViewCorrect", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R9 - Les possessifs]]></title>
	<consigne><![CDATA[Barrez le mot en trop.]]></consigne>
	<question><![CDATA[Ieri #la# mia madre è partita.]]></question>
</data>
)"},
    {"ViewInsertInSentence", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R7 - Les prépositions]]></title>
	<consigne><![CDATA[Faites glisser.]]></consigne>
	<question>
		<sentence><![CDATA[Conosco Marco|#1|dieci anni.]]></sentence>
		<reply id="1"><![CDATA[da]]></reply>
		<reply id="2"><![CDATA[per]]></reply>
	</question>
</data>
)"},
    {"ViewOrderSentence", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R10 - L'ordre des mots]]></title>
	<consigne><![CDATA[Remettez les mots dans l'ordre.]]></consigne>
	<question ponctuation="."><![CDATA[Domani#vado#al mare#con#mia sorella]]></question>
</data>
)"},
    {"ViewInsertInCorrectOrder", R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
	<QuestionAleatoire>true</QuestionAleatoire>
	<title><![CDATA[R8 - Les pronoms combinés]]></title>
	<consigne><![CDATA[Faites glisser.]]></consigne>
	<question>
		<answerGood><![CDATA[Mi presti la penna? Sì,|#te#la|presto.]]></answerGood>
		<other><![CDATA[lo]]></other>
	</question>
</data>
)"},
};

// A package holding the shipped texts and settings, a menu of one theme with a rule of each kind
// above, and those files with one change made.
struct Package {
    fs::path dir;
    // The process number keeps test programs running at the same time out of each other's folders.
    // Within one process the name alone tells packages apart, so two with the same name must not
    // live at once: the second would delete the first one's files.
    explicit Package(const std::string& name)
        : dir(fs::temp_directory_path() / ("grammatica-check-" + name + "-" + std::to_string(getpid()))) {
        // Clears what a run that was cut short may have left, since copy_file fails when its
        // target is there already.
        fs::remove_all(dir);
        fs::create_directories(dir / "Ressources/xml/Theme1");
        for (const char* f : {"msgTxt.xml", "config.xml"})
            fs::copy_file(kSource + "/Ressources/xml/" + f, dir / "Ressources/xml" / f);
        std::string menu =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n    <Theme name=\"Un thème\" id=\"1\">\n";
        for (const auto& [kind, text] : kFiles) {
            // Skips the 16 characters of the title's tag and its CDATA opening. The title is
            // copied from the file because the check compares the two; one typed by hand could
            // differ and count as a fault.
            std::string title = text.substr(text.find("<title><![CDATA[") + 16);
            title = title.substr(0, title.find("]]>"));
            menu += "        <activity title=\"" + title + "\" classname=\"" + kind + "\" xml=\"" + kind +
                    "\"/>\n";
            write("xml/Theme1/" + kind + ".xml", text);
        }
        write("xml/menu.xml", menu + "    </Theme>\n</data>\n");
    }
    ~Package() { fs::remove_all(dir); }
    // The path is taken from Ressources. The stream is a temporary, closed at the end of the
    // statement, so the text is written out before a check reads it; an existing file is replaced
    // whole.
    void write(const std::string& path, const std::string& text) const {
        std::ofstream(dir / "Ressources" / path) << text;
    }
    // A missing file gives an empty text rather than an error; change then fails on it, as the
    // text it looks for is not found.
    std::string read(const std::string& path) const {
        std::ifstream in(dir / "Ressources" / path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Replaces a text in one file of the package; the test fails when the text is not there.
    void change(const std::string& path, const std::string& from, const std::string& to) const {
        std::string text = read(path);
        auto at = text.find(from);
        // ASSERT leaves only this method: the test that called it goes on with the package
        // unchanged, already marked as failed.
        ASSERT_NE(at, std::string::npos) << path << " has no " << from;
        // Only the first occurrence is replaced, so from must be long enough to name the right
        // place.
        write(path, text.replace(at, from.size(), to));
    }
};

struct Result {
    // 0 when the check passes, warnings included; 1 when there is a fault; 2 when the folder has
    // no content to check.
    int status;
    std::string out;
};

// The check of a folder; the screens' part, which has tests of its own and runs on the shipped
// course in the test command, only when asked.
Result check(const fs::path& dir, bool screens = false) {
    // The fonts and the text engine serve the whole process, so fonts are installed only if no
    // earlier test did.
    if (!platform::FontRegistry::installed()) platform::FontRegistry::install(kSource + "/Ressources/fonts");
    platform::PangoTextLayout::registerEngine();
    std::ostringstream out;
    int status = ContentCheck::Run(dir.string(), out, screens);
    // Puts the shipped package back in use, so that later tests do not look into a temporary
    // folder that its Package is about to delete.
    testing_support::useShippedPackage();
    return {status, out.str()};
}
} // namespace

// Each seeded fault is reported once, at its file and line, and makes the check fail; a seeded
// warning is reported and leaves it passing. The package without a change passes clean.
TEST(ContentCheck, ReportsEachSeededFaultAtItsLine) {
    // One change to the valid package: from is replaced by to in file, and the report must then
    // hold a line starting with expected.
    struct Case {
        const char* file;
        const char* from;
        std::string to;
        const char* expected; // "path:line: message" or its beginning
        // A warning must leave the status at 0 and be the only finding; a fault must give status
        // 1.
        bool warning = false;
    };
    const Case cases[] = {
        {"xml/config.xml", "<colorHeader1>0x9E4D12", "<colorHeader1>0x9G4D12",
         "xml/config.xml:8: <colorHeader1> reads \"0x9G4D12\": a colour is written 0xRRGGBB"},
        {"xml/config.xml", "<colorBackground>0xFFF6E6</colorBackground>", "",
         "xml/config.xml:3: no <colorBackground> colour setting"},
        {"xml/msgTxt.xml", "id=\"ID3\"", "id=\"ID33\"", "xml/msgTxt.xml:3: no text with the id \"ID3\""},
        {"xml/menu.xml", "classname=\"ViewAsso\"", "classname=\"ViewAssociation\"",
         "xml/menu.xml:4: the class name \"ViewAssociation\" names no exercise kind"},
        {"xml/menu.xml", "xml=\"ViewEmpty\"", "xml=\"../../../etc/passwd\"",
         "xml/menu.xml:8: the xml value \"../../../etc/passwd\" must name a file of the theme's folder"},
        {"xml/menu.xml", "xml=\"ViewField\"", "xml=\"Missing\"",
         "xml/menu.xml:9: no exercise file xml/Theme1/Missing.xml"},
        {"xml/Theme1/ViewField.xml", "<data>", "<data>\n\t<oops>",
         "xml/Theme1/ViewField.xml:8: not well-formed XML: Start-end tags mismatch"},
        {"xml/Theme1/ViewField.xml", "il libro#", "il#libro#a#",
         "xml/Theme1/ViewField.xml:6: the question splits into 4 pieces"},
        {"xml/Theme1/ViewField.xml", "i libri]]]", "i libri]]",
         "xml/Theme1/ViewField.xml:6: the list of answers \"[i libri¤i libri\" has no closing ']'"},
        {"xml/Theme1/ViewField.xml", "il libro#", "il <font color=\"#FF0000\">libro</font>#",
         "xml/Theme1/ViewField.xml:6: a '#' inside markup splits the question"},
        {"xml/Theme1/ViewField.xml", "[i libri¤i libri]", "i libri ",
         "xml/Theme1/ViewField.xml:6: the question's own right answer does not grade right"},
        {"xml/Theme1/ViewField.xml", "[i libri¤i libri]", "[i libri¤]",
         "xml/Theme1/ViewField.xml:6: an empty accepted answer"},
        {"xml/Theme1/ViewField.xml", "question consigneId=\"1\"", "question consigneId=\"2\"",
         "xml/Theme1/ViewField.xml:6: the question's consigneId \"2\" names no instruction"},
        {"xml/Theme1/ViewField.xml", "R1 - Le pluriel]]></title>", "R1 - Le singulier]]></title>",
         "xml/Theme1/ViewField.xml:4: the title differs from the menu's \"R1 - Le pluriel\""},
        {"xml/Theme1/ViewFieldInSentence.xml", "|#[dell'¤dell’]|", " dell'",
         "xml/Theme1/ViewFieldInSentence.xml:6: the sentence has no gap"},
        {"xml/Theme1/ViewFieldInSentence.xml", "|#[dell'¤dell’]|", "|#[l'un dell’altro]|",
         "xml/Theme1/ViewFieldInSentence.xml:6: every accepted answer in \"[l'un dell’altro]\" has a ’ "
         "apostrophe, which the accent bar does not type (it types ')"},
        {"xml/Theme1/ViewEmpty.xml", "#1#", "#3#",
         "xml/Theme1/ViewEmpty.xml:7: the gap \"#3#\" names no reply"},
        {"xml/Theme1/ViewEmpty.xml", "<consigne>", "<consigne>Une.</consigne>\n\t<consigne>",
         "xml/Theme1/ViewEmpty.xml:2: this kind shows the file's one <consigne>; the file has 2"},
        {"xml/Theme1/ViewChoixRadio.xml", "isGood=\"false\"", "isGood=\"true\"",
         "xml/Theme1/ViewChoixRadio.xml:6: 2 right proposals; a question has exactly one"},
        {"xml/Theme1/ViewChoixRadio.xml", "isGood=\"false\"", "isGood=\"no\"",
         "xml/Theme1/ViewChoixRadio.xml:8: isGood=\"no\": only \"true\" marks the right proposal"},
        {"xml/Theme1/ViewCorrectSingle.xml", "#il fiore", "il fiore",
         "xml/Theme1/ViewCorrectSingle.xml:6: 0 items marked '#'; a question has exactly one"},
        {"xml/Theme1/ViewAsso.xml", "idReponse=\"02\"", "idReponse=\"03\"",
         "xml/Theme1/ViewAsso.xml:7: the proposition names the answer \"03\", which the question does not "
         "have"},
        {"xml/Theme1/ViewInsertInSentence.xml", "|#1|", "|#4|",
         "xml/Theme1/ViewInsertInSentence.xml:7: the gap \"#4\" names no reply"},
        {"xml/Theme1/ViewInsertInCorrectOrder.xml", "|#te#la|", "|te la|",
         "xml/Theme1/ViewInsertInCorrectOrder.xml:7: the sentence has no drop area"},
        {"xml/Theme1/ViewField.xml", "il libro#", "il libro" + std::string(4000, 'o') + "#",
         "xml/Theme1/ViewField.xml:6: a question of 4026 characters, more than 4000: the app leaves it out"},
        {"xml/Theme1/ViewChoixRadio.xml", "<proposal isGood=\"false\"><![CDATA[la fiore]]></proposal>",
         [] {
             // Sixteen wrong proposals in place of the one, which with the right one make 17
             // elements, one over the limit.
             std::string many;
             for (int i = 0; i < 16; ++i)
                 many += "<proposal isGood=\"false\"><![CDATA[la fiore]]></proposal>";
             return many;
         }(),
         "xml/Theme1/ViewChoixRadio.xml:6: a question of 17 elements (choices, replies, pairs), more than "
         "16"},
        // A distractor that reads as a right answer once spaces and apostrophes are made alike.
        {"xml/Theme1/ViewInsertInSentence.xml", "<![CDATA[per]]>", "<![CDATA[d a]]>",
         "xml/Theme1/ViewInsertInSentence.xml:6: the distractor \"d a\" reads as the right answer \"da\""},
        {"xml/Theme1/ViewInsertInCorrectOrder.xml", "<other><![CDATA[lo]]>", "<other><![CDATA[la]]>",
         "xml/Theme1/ViewInsertInCorrectOrder.xml:6: the distractor \"la\" reads as the right answer \"la\""},
        {"xml/Theme1/ViewEmpty.xml", "<![CDATA[il]]>", "<![CDATA[lo]]>",
         "xml/Theme1/ViewEmpty.xml:7: the distractor \"lo\" reads as the right answer \"lo\""},
        {"xml/Theme1/ViewChoixRadio.xml", "<![CDATA[la fiore]]>", "<![CDATA[il\u00A0fiore]]>",
         "xml/Theme1/ViewChoixRadio.xml:6: the distractor \"il\u00A0fiore\" reads as the right answer \"il "
         "fiore\""},
        {"xml/Theme1/ViewAsso.xml", "<![CDATA[hai]]>", "<![CDATA[ho]]>",
         "xml/Theme1/ViewAsso.xml:6: the distractor \"ho\" reads as the right answer \"ho\""},
        // A file the app cannot read as UTF-8 text, at the line of its first such byte.
        {"xml/Theme1/ViewField.xml", "Écrivez le pluriel.", std::string("\xC9") + "crivez le pluriel.",
         "xml/Theme1/ViewField.xml:5: bytes that are no UTF-8: the file is not UTF-8 text"},
        // Accepted answers that cannot be typed as the correction shows them.
        {"xml/Theme1/ViewField.xml", "[i libri¤i libri]", "[i libri¤i <b>libri</b>]",
         "xml/Theme1/ViewField.xml:6: the accepted answer \"i <b>libri</b>\" holds markup"},
        {"xml/Theme1/ViewFieldInSentence.xml", "|#[dell'¤dell’]|", "|#[dell'¤dell&apos;]|",
         "xml/Theme1/ViewFieldInSentence.xml:6: the accepted answer \"dell&apos;\" holds markup, an entity"},
        // Replies named by a repeated id.
        {"xml/Theme1/ViewEmpty.xml", "<reply id=\"2\"><![CDATA[il]]></reply>",
         "<reply id=\"2\"><![CDATA[il]]></reply><reply id=\"01\"><![CDATA[la]]></reply>",
         "xml/Theme1/ViewEmpty.xml:9: two replies share the id \"01\"; the app keeps the first"},
        {"xml/Theme1/ViewInsertInSentence.xml", "<reply id=\"2\"><![CDATA[per]]></reply>",
         "<reply id=\"1\"><![CDATA[per]]></reply>",
         "xml/Theme1/ViewInsertInSentence.xml:6: two replies share the id \"1\"; a gap names the first"},
        // Tiles with no text, words to capitalise marked or written otherwise, twin items.
        {"xml/Theme1/ViewInsertInSentence.xml", "<![CDATA[per]]>", "<![CDATA[ ]]>",
         "xml/Theme1/ViewInsertInSentence.xml:6: an empty tile (a reply with no text)"},
        {"xml/Theme1/ViewInsertInCorrectOrder.xml", "<other><![CDATA[lo]]>", "<other><![CDATA[]]>",
         "xml/Theme1/ViewInsertInCorrectOrder.xml:8: an empty tile (an <other> with no text)"},
        {"xml/Theme1/ViewCorrectSingle.xml", "la casa|", "il\u00A0fiore|",
         "xml/Theme1/ViewCorrectSingle.xml:6: the distractor \"il\u00A0fiore\" reads as the right answer"},
        // Texts and attributes beyond their own limits, each reported once.
        {"xml/Theme1/ViewField.xml", "R1 - Le pluriel]]></title>",
         "R1 - Le pluriel" + std::string(200, 's') + "]]></title>",
         "xml/Theme1/ViewField.xml:4: a title of 215 characters, more than 200: the app leaves it out"},
        {"xml/menu.xml", "title=\"R1 - Le pluriel\"",
         "title=\"R1 - Le pluriel" + std::string(200, 's') + "\"",
         "xml/menu.xml:9: an attribute title of 215 characters, more than 200: the app leaves it out"},
        {"xml/Theme1/ViewEmpty.xml", "Choisissez l'article.", std::string(1501, 'c'),
         "xml/Theme1/ViewEmpty.xml:5: an instruction of 1501 characters, more than 1500: the app leaves it "
         "out"},
        {"xml/msgTxt.xml", "Exercice terminé", std::string(4001, 'm'),
         "xml/msgTxt.xml:5: a text of 4001 characters, more than 4000: the app leaves it out"},
        {"xml/Theme1/ViewOrderSentence.xml", "ponctuation=\".\"",
         "ponctuation=\"" + std::string(201, '.') + "\"",
         "xml/Theme1/ViewOrderSentence.xml:6: a question with an attribute ponctuation of 201 characters, "
         "more "
         "than 200: the app leaves it out"},
        {"xml/Theme1/ViewEmpty.xml", "Ecco #1# zaino.",
         [] {
             // Each gap names the same reply, which exists, so the number of gaps is the only
             // fault.
             std::string gaps;
             for (int i = 0; i < 17; ++i)
                 gaps += "Ecco #1# ";
             return gaps;
         }(),
         "xml/Theme1/ViewEmpty.xml:6: a question of 17 gaps, more than 16: the app leaves it out"},
        // A booklet's link over plain http.
        {"xml/msgTxt.xml", "href=\"https://", "href=\"http://",
         "xml/msgTxt.xml:8: the link \"http://grammatica.example/livret-a1-a2\" is not an https:// address"},
        // A file too large to read, reported on its first line.
        {"xml/Theme1/ViewField.xml", "</data>",
         "<!--" + std::string(platform::Package::kMaxFileBytes, ' ') + "--></data>",
         "xml/Theme1/ViewField.xml:1: the file holds 41945"},
        // Warnings: reported, and the check still passes.
        {"xml/Theme1/ViewField.xml", "Écrivez le pluriel.", "Écrivez  le pluriel.",
         "xml/Theme1/ViewField.xml:5: warning: a double space", true},
        {"xml/Theme1/ViewField.xml", "Écrivez le pluriel.", "Écrivez le pluriel ?",
         "xml/Theme1/ViewField.xml:5: warning: a plain space before '?'", true},
        {"xml/Theme1/ViewField.xml", "il libro#", "il libro, perchè?#",
         "xml/Theme1/ViewField.xml:6: warning: a wrong accent: perchè (perché)", true},
        {"xml/Theme1/ViewFieldInSentence.xml", "Vorrei|", "L’acqua c'è? Vorrei|",
         "xml/Theme1/ViewFieldInSentence.xml:6: warning: straight (') and curly (’) apostrophes mixed", true},
        {"xml/menu.xml", "name=\"Un thème\"", "name=\"Un thème : le verbe\"",
         "xml/menu.xml:3: warning: a plain space before ':'", true},
        {"xml/Theme1/ViewField.xml", "Écrivez le pluriel.",
         "Écrivez le pluriel." +
             [] {
                 // Each turn adds two words: là, and x9, which the tags do not cut in two; the
                 // dash alone is no word. With the three words of the instruction that makes 3 +
                 // 29 x 2 = 61, one over the limit of 60.
                 std::string more; // 58 words more: two letters, a digit, an accented word, no mark
                 for (int i = 0; i < 29; ++i)
                     more += " là <b>x</b>9 –";
                 return more;
             }(),
         "xml/Theme1/ViewField.xml:5: warning: an instruction of 61 words, more than 60", true},
        {"xml/Theme1/ViewOrderSentence.xml", "al mare#con#mia sorella", "al mare#con mia sorella",
         "xml/Theme1/ViewOrderSentence.xml:6: warning: 4 tiles: a sentence to order has five or more", true},
    };
    {
        // The unchanged package must give no finding at all. Otherwise the cases below, which
        // count exactly one, would all be off by what is already there.
        Package clean("clean");
        Result r = check(clean.dir);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(": 0 faults, 0 warnings"), std::string::npos) << r.out;
    }
    for (const auto& c : cases) {
        // One package for each case, rebuilt from the start, so no change is left over from the
        // case before.
        Package p("case");
        p.change(c.file, c.from, c.to);
        Result r = check(p.dir);
        // The line break put before both texts lets the message match only at the start of a line,
        // the first line of the report included.
        EXPECT_NE(("\n" + r.out).find(std::string("\n") + c.expected), std::string::npos)
            << c.expected << "\n"
            << r.out;
        EXPECT_EQ(r.status, c.warning ? 0 : 1) << c.expected << "\n" << r.out;
        // A fault case must count exactly one fault but may bring warnings with it, as nothing is
        // said of them after the comma. A warning case must count no fault and exactly one
        // warning.
        EXPECT_NE(r.out.find(c.warning ? ": 0 faults, 1 warning\n" : ": 1 fault, "), std::string::npos)
            << c.expected << "\n"
            << r.out;
    }
}

// Texts written without CDATA, each on a line of its own between the tags, are checked as the
// app reads them: the line breaks and indentation around them are not part of the text.
TEST(ContentCheck, ReadsTextsWrittenOnTheirOwnLinesAsTheAppDoes) {
    Package p("plain-texts");
    for (const auto& [kind, text] : kFiles) {
        std::string plain = text;
        // Searches from the start until no marker is left; the loop ends because the text put in
        // holds no marker itself.
        for (std::size_t at; (at = plain.find("<![CDATA[")) != std::string::npos;)
            plain.replace(at, 9, "\n\t\t\t");
        // Where a list of answers ends the text, three brackets stand in a row and the first match
        // begins at the second, so the bracket that closes the list stays.
        for (std::size_t at; (at = plain.find("]]>")) != std::string::npos;)
            plain.replace(at, 3, "\n\t\t");
        // Written over the files that Package made. The menu is left alone, so the titles must
        // still equal it once their line breaks are trimmed.
        p.write("xml/Theme1/" + kind + ".xml", plain);
    }
    Result r = check(p.dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(": 0 faults, 0 warnings"), std::string::npos) << r.out;
}

// A font file of the package is checked as the app opens it: a link leading out of the package is
// reported, a plain file is not.
TEST(ContentCheck, ReportsAFontFileThatLeadsOutOfThePackage) {
    Package p("fonts");
    // The link's target lies in the temporary folder, so it is deleted with the package, but
    // beyond Ressources/fonts. It is a real font, so only its place can be the fault.
    const fs::path fonts = p.dir / "Ressources/fonts", outside = p.dir / "outside.ttf";
    fs::create_directories(fonts);
    // A plain file beside the link: a report against it would make the count of faults two.
    fs::copy_file(kSource + "/Ressources/fonts/Lato-Regular.ttf", fonts / "Lato-Regular.ttf");
    fs::copy_file(kSource + "/Ressources/fonts/Lato-Italic.ttf", outside);
    fs::create_symlink(outside, fonts / "Lato-Italic.ttf");
    Result r = check(p.dir);
    EXPECT_EQ(r.status, 1) << r.out;
    // Found at position 0: the report opens with this line.
    EXPECT_EQ(r.out.find("fonts/Lato-Italic.ttf:1: not a plain file inside Ressources/fonts"), 0u) << r.out;
    EXPECT_NE(r.out.find(": 1 fault, "), std::string::npos) << r.out;
}

TEST(ContentCheck, AFolderWithoutContentIsNotChecked) {
    // Not a Package, since that would write content; the folder is removed by hand at the end,
    // which is reached even after a failed EXPECT.
    const fs::path empty = fs::temp_directory_path() / ("grammatica-check-empty-" + std::to_string(getpid()));
    fs::create_directories(empty);
    Result r = check(empty);
    // A status of its own, to tell a wrong folder from content with faults, which gives 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("no Ressources/xml folder"), std::string::npos) << r.out;
    fs::remove_all(empty);
}

// The shipped course passes with no fault and no warning.
TEST(ContentCheck, TheShippedCoursePasses) {
    Result r = check(kSource);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" files checked: 0 faults, 0 warnings"), std::string::npos) << r.out;
}

// Beyond the limits, the activity leaves questions out with one trace line each naming the file
// and the limit, and keeps what stays within them.
TEST(ContentLimits, QuestionsBeyondTheLimitsAreLeftOutWithOneTraceLineEach) {
    // The questions are put inside a data element and passed to Apply with the kind; kept is how
    // many must remain, and no trace means that nothing may be reported.
    struct Case {
        const char* what;
        std::string questions;
        int kept;
        const char* trace; // what the one trace line says, or nothing
        // Tiles and gaps are counted by kind: the same 17 pieces are refused for ViewOrderSentence
        // and kept for ViewField, where they are no tiles.
        const char* kind = "";
    };
    auto many = [](int n, const std::string& q) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += q;
        return out;
    };
    // Within all limits. Placed before an outsized question it must remain, so those cases show
    // that one refusal does not cost its neighbours.
    const std::string plain = "<question><![CDATA[a#b]]></question>";
    // Several limits are tried on both sides. 3998 letters with "#b" make 4000 characters and
    // pass; 3999 make 4001. In the ordered insertion each "#x#y" area holds two tiles: b, c, six
    // such areas and two others give 2 + 12 + 2 = 16, while eight areas give 16 by themselves, so
    // one more tile, whether in an area or as another, makes 17.
    const Case cases[] = {
        {"fifty questions", many(50, plain), 50, nullptr},
        {"fifty-one questions", many(51, plain), 50, "51 questions, more than 50: the first 50 are played"},
        {"a question of 4000 characters", "<question><![CDATA[" + std::string(3998, 'a') + "#b]]></question>",
         1, nullptr},
        {"a question of 4001 characters",
         plain + "<question><![CDATA[" + std::string(3999, 'a') + "#b]]></question>", 1,
         "a question of 4001 characters, more than 4000: left out"},
        {"a question of 17 elements",
         plain + "<question>" + many(17, "<proposal>x</proposal>") + "</question>", 1,
         "a question of 17 elements (choices, replies, pairs), more than 16: left out"},
        {"a sentence of 16 tiles to order", "<question><![CDATA[" + many(15, "a#") + "b]]></question>", 1,
         nullptr, "ViewOrderSentence"},
        {"a sentence of 17 tiles to order",
         plain + "<question><![CDATA[" + many(16, "a#") + "b]]></question>", 1,
         "a question of 17 tiles, more than 16: left out", "ViewOrderSentence"},
        {"an ordered insertion of 16 tiles, areas and others",
         "<question><answerGood>a|#b#c|d|" + many(6, "#x#y|") + "e</answerGood>" +
             many(2, "<other>o</other>") + "</question>",
         1, nullptr, "ViewInsertInCorrectOrder"},
        {"an ordered insertion of 17 tiles in its areas",
         plain + "<question><answerGood>a|#b|" + many(8, "#x#y|") + "e</answerGood></question>", 1,
         "a question of 17 tiles, more than 16: left out", "ViewInsertInCorrectOrder"},
        {"an ordered insertion of 17 tiles, areas and others",
         plain + "<question><answerGood>a|" + many(8, "#x#y|") + "e</answerGood><other>o</other></question>",
         1, "a question of 17 tiles, more than 16: left out", "ViewInsertInCorrectOrder"},
        {"17 pieces of another kind's text are no tiles",
         "<question><![CDATA[" + many(16, "a#") + "b]]></question>", 1, nullptr, "ViewField"},
        {"16 lists in a sentence", "<question><sentence>" + many(16, "a #1# ") + "</sentence></question>", 1,
         nullptr, "ViewEmpty"},
        {"17 lists in a sentence",
         plain + "<question><sentence>" + many(17, "a #1# ") + "</sentence></question>", 1,
         "a question of 17 gaps, more than 16: left out", "ViewEmpty"},
        {"17 typed gaps in a sentence", plain + "<question>" + many(17, "a|#[b]|") + "c</question>", 1,
         "a question of 17 gaps, more than 16: left out", "ViewFieldInSentence"},
        {"16 drop places in a sentence",
         "<question><sentence>" + many(16, "a|#1|") + "c</sentence></question>", 1, nullptr,
         "ViewInsertInSentence"},
        {"17 drop places in a sentence",
         plain + "<question><sentence>" + many(17, "a|#1|") + "c</sentence></question>", 1,
         "a question of 17 gaps, more than 16: left out", "ViewInsertInSentence"},
        // Attributes count on their own, at any depth of the question.
        {"an end mark of 200 characters",
         "<question ponctuation=\"" + std::string(200, '.') + "\">a#b</question>", 1, nullptr,
         "ViewOrderSentence"},
        {"an end mark of 201 characters",
         plain + "<question ponctuation=\"" + std::string(201, '.') + "\">a#b</question>", 1,
         "a question with an attribute ponctuation of 201 characters, more than 200: left out",
         "ViewOrderSentence"},
        {"an id of 201 characters in a reply",
         plain + "<question><sentence>a #1#</sentence><reply id=\"1\">b</reply><reply><b id=\"" +
             std::string(201, '1') + "\"/></reply></question>",
         1, "a question with an attribute id of 201 characters, more than 200: left out", "ViewEmpty"},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(("<data>" + c.questions + "</data>").c_str())) << c.what;
        // New for each case, so the lines counted below are this case's alone.
        testing_support::TraceCatcher trace;
        // Apply takes the questions out of the document itself. The path serves the trace line;
        // the content comes from doc.
        ContentLimits::Apply(doc, "Ressources/xml/Theme1/f.xml", c.kind);
        auto left = doc.document_element().children("question");
        EXPECT_EQ(std::distance(left.begin(), left.end()), c.kept) << c.what;
        if (!c.trace) {
            EXPECT_TRUE(trace.lines.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(trace.lines.size(), 1u) << c.what;
        EXPECT_EQ(trace.lines[0], std::string("[Activite] Ressources/xml/Theme1/f.xml: ") + c.trace)
            << c.what;
    }
}

// Around the questions, a title, an instruction or a message text beyond its limit is emptied, and
// an attribute beyond its limit removed, in any content file; each is named once, at its element.
TEST(ContentLimits, FrameTextsAndAttributesBeyondTheirLimitsAreLeftOut) {
    struct Case {
        const char* what;
        std::string xml;
        const char* left; // the element left with its text, or nothing
        const char* why;  // the excess named, or nothing when all stays
    };
    // The last length that passes and the first that does not. The case in markup splits the 201
    // characters between an inner element and the text after it, so the count must add up both.
    const std::string title200(200, 't'), title201(201, 't');
    const Case cases[] = {
        {"a title of 200 characters", "<data><title>" + title200 + "</title></data>", "title", nullptr},
        {"a title of 201 characters", "<data><title>" + title201 + "</title></data>", nullptr,
         "a title of 201 characters, more than 200"},
        {"a title of 201 characters in markup", "<data><title><b>" + title200 + "</b>t</title></data>",
         nullptr, "a title of 201 characters, more than 200"},
        {"an instruction of 1501 characters",
         "<data><consigne id=\"1\">" + std::string(1501, 'c') + "</consigne></data>", nullptr,
         "an instruction of 1501 characters, more than 1500"},
        {"a message text of 4001 characters",
         "<MsgTxt><texte id=\"ID1\">" + std::string(4001, 'm') + "</texte></MsgTxt>", nullptr,
         "a text of 4001 characters, more than 4000"},
        {"a rule's title of 201 characters in the menu",
         "<data><Theme name=\"T\"><activity title=\"" + title201 + "\"/></Theme></data>", nullptr,
         "an attribute title of 201 characters, more than 200"},
        {"a question's texts are its own", "<data><question>" + std::string(5000, 'q') + "</question></data>",
         "question", nullptr},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml.c_str())) << c.what;
        // TrimFrame changes the document and returns one entry for each excess, with its reason
        // and the position of its element.
        const auto found = ContentLimits::TrimFrame(doc);
        if (!c.why) {
            EXPECT_TRUE(found.empty()) << c.what;
            // With nothing over a limit, the element must still have its text: an empty list alone
            // would not show that it was left untouched.
            EXPECT_NE(std::string(doc.find_node([&c](const pugi::xml_node& n) {
                                         return std::string(n.name()) == c.left;
                                     })
                                      .text()
                                      .get()),
                      "")
                << c.what;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.what;
        EXPECT_EQ(found[0].why, c.why) << c.what;
        // The offset is the element's place in the parsed text. Emptying the text or removing an
        // attribute does not change it, so it still finds the element afterwards.
        const pugi::xml_node at =
            doc.find_node([&found](const pugi::xml_node& n) { return n.offset_debug() == found[0].offset; });
        ASSERT_TRUE(at) << c.what << ": the excess is named at its element";
        // In the menu's case the element never had a text; there the loop over its attributes
        // shows that the long title is gone.
        EXPECT_STREQ(at.text().get(), "") << c.what;
        for (pugi::xml_attribute a : at.attributes())
            EXPECT_LE(std::string(a.value()).size(), ContentLimits::kMaxAttributeChars) << c.what;
    }
}

// A content file larger than the limit is not read, with one trace line naming it and the limit.
TEST(ContentLimits, AFileLargerThanTheLimitIsNotRead) {
    testing_support::TempPackage pkg;
    // One byte over the limit here, exactly the limit in the next file. Spaces are enough, since
    // only the size counts in this test.
    pkg.write("Ressources/xml/big.xml", std::string(platform::Package::kMaxFileBytes + 1, ' '));
    pkg.write("Ressources/xml/fits.xml", std::string(platform::Package::kMaxFileBytes, ' '));
    testing_support::TraceCatcher trace;
    EXPECT_FALSE(platform::Package::read("Ressources/xml/big.xml"));
    // value_or turns a refused file into an empty text, so the sizes would differ instead of the
    // test reading a missing value.
    EXPECT_EQ(platform::Package::read("Ressources/xml/fits.xml").value_or("").size(),
              platform::Package::kMaxFileBytes);
    // One line for two reads: the file that fits leaves no trace.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0],
              "[Package] Ressources/xml/big.xml holds 4194305 bytes, more than 4194304: not read");
}

// The screens' part of the check: each layout fault of a question is reported at the question's
// line, at the sizes where it shows, and fails the check.
TEST(ContentCheck, LaysEveryQuestionOutAtThePhonesSizes) {
    // One change can show as several faults and at several screen sizes, so each expected
    // beginning is looked for and the faults are not counted.
    struct Case {
        const char* file;
        const char* from;
        std::string to;
        std::vector<std::string> expected; // beginnings of lines of the report
    };
    // The words of the choice and thirty more lines make 31 lines, too high for the space between
    // the bars on the 720 x 1600 screen.
    const std::string tall = [] {
        std::string t = "la fiore";
        for (int i = 0; i < 30; ++i)
            t += "<br>ligne";
        return t;
    }();
    const Case cases[] = {
        // A choice taller than the screen: it cannot show whole between the bars, nor be on the
        // screen whole at the start.
        {"xml/Theme1/ViewChoixRadio.xml",
         "la fiore]]",
         tall + "]]",
         {"xml/Theme1/ViewChoixRadio.xml:6: question 1 at 720x1600: the control \"proposition\" (\"la "
          "fiore\") in "
          "the question is taller than what the screen shows between the bars",
          "xml/Theme1/ViewChoixRadio.xml:6: question 1 at 485x600: its first control is off the screen when "
          "it "
          "starts"}},
        // Full stops alone as words to strike, side by side in rows: their touch areas are
        // narrower than a finger, wherever the screen puts them.
        {"xml/Theme1/ViewCorrect.xml",
         "Ieri #la# mia madre è partita.",
         [] {
             // Forty full stops apart from each other are forty separate words to press. The
             // marked i keeps the question valid, with a word to strike.
             std::string dots;
             for (int i = 0; i < 40; ++i)
                 dots += ". ";
             return dots + "#i#";
         }(),
         {"xml/Theme1/ViewCorrect.xml:6: question 1 at 1170x2532: the touch area of the control "
          "\"ViewBtEtiqBarre\" (\".\") in the question is "}},
    };
    {
        // With the screens checked too, the unchanged package must pass, so what the cases find
        // comes from their change.
        Package clean("screens-clean");
        Result r = check(clean.dir, true);
        EXPECT_EQ(r.status, 0) << r.out;
    }
    for (const auto& c : cases) {
        Package p("screens");
        p.change(c.file, c.from, c.to);
        Result r = check(p.dir, true);
        EXPECT_EQ(r.status, 1) << r.out;
        for (const auto& line : c.expected)
            EXPECT_NE(("\n" + r.out).find("\n" + line), std::string::npos) << line << "\n" << r.out;
    }
}

// What stands past the edges of a view, as the screens' check names it: a word pushed left of the
// view, and a control moved past the width its host gives.
TEST(ScreenCheck, NamesWhatStandsPastTheEdges) {
    testing_support::LoneKind<ViewCorrectSingle> v(
        "<data><title>T</title><consigne>Trouvez l'intrus.</consigne>"
        "<question><![CDATA[#il fiore|la casa|la sedia]]></question></data>");
    v.show(0, 600);
    // Nothing is out at first, so the entries below come from the two moves.
    EXPECT_TRUE(ScreenCheck::PastTheEdges(*v.view).empty());
    // The view owns the node; this pointer is good only while the view keeps its children. With no
    // break in the loop, the last child of that name is taken.
    platform::Node* item = nullptr;
    for (const auto& c : v.view->children())
        if (c->name() == "item") item = c.get();
    ASSERT_TRUE(item);
    auto word = FontManager::getInstance().getTextFieldTF("fuori");
    // The left edge is 0, so a word starting at -40 is past it.
    word->setX(-40);
    v.view->addChild(word);
    const auto found = ScreenCheck::PastTheEdges(*v.view);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "the word \"TextField\" (\"fuori\") stands past the left edge of the view");
    // The view is 600 wide, so from 580 any item wider than 20 crosses the right edge.
    item->setX(580);
    const auto both = ScreenCheck::PastTheEdges(*v.view);
    // The word is still outside, so the moved control comes as a second entry beside it.
    ASSERT_EQ(both.size(), 2u);
    // rfind with position 0 tests for a beginning. The item's text, which follows, is not
    // compared: the test does not choose which item it moves.
    EXPECT_EQ(both[1].rfind("the control \"item\" (", 0), 0u) << both[1];
    EXPECT_NE(both[1].find("stands past the right edge of the view"), std::string::npos) << both[1];
}

// A word to capitalise is marked isGood="1" and written in small letters: marked otherwise, it is a
// word not to touch (and an empty answer grades right); written with its capital, the learner's
// press cannot write it.
TEST(KindRules, AWordToCapitaliseIsMarkedOneAndWrittenSmall) {
    struct Case {
        const char* word;
        const char* expected; // nothing for none
    };
    // The first two are right: a marked word in small letters, and an unmarked one, which may have
    // its capital. The last two each break one half of the rule.
    const Case cases[] = {
        {"<word isGood=\"1\">londra</word>", nullptr},
        {"<word>Roma</word>", nullptr},
        {"<word isGood=\"true\">londra</word>", "isGood=\"true\": only \"1\" marks a word to capitalise"},
        {"<word isGood=\"1\">Londra.</word>",
         "the word \"Londra.\" to capitalise is written with its capital already; write it in small letters"},
    };
    for (const auto& c : cases) {
        // marco is a valid word to capitalise in every case, so a fault can come only from the
        // word under test, even when that one is unmarked.
        const std::string xml =
            std::string("<question><word isGood=\"1\">marco</word>") + c.word + "</question>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        CheckReport report;
        report.setFile("x.xml", xml);
        KindRules::Check("ViewMaj", doc.child("question"), report);
        if (!c.expected) {
            EXPECT_EQ(report.faults(), 0) << c.word;
            continue;
        }
        ASSERT_EQ(report.faults(), 1) << c.word;
        EXPECT_EQ(report.entries()[0].message, c.expected);
    }
}

// Elements nested far deeper than any content needs, inside a question of the size the app reads:
// counting its characters and checking its typography walk them without using up the stack.
TEST(ContentLimits, DeeplyNestedElementsAreWalkedWithoutUsingUpTheStack) {
    // Each level takes 7 bytes, 3 to open and 4 to close, so the text is about 2.1 million bytes:
    // deep enough to use up the stack if each level took a call, yet below the 4194304 that
    // Package reads.
    constexpr int kDepth = 300000;
    std::string xml = "<question>";
    xml.reserve(8 * kDepth + 40);
    for (int i = 0; i < kDepth; ++i)
        xml += "<b>";
    // The only text stands at the innermost level, so the walks must go all the way down to count
    // or check it.
    xml += "perchè";
    for (int i = 0; i < kDepth; ++i)
        xml += "</b>";
    xml += "</question>";
    ASSERT_LT(xml.size(), platform::Package::kMaxFileBytes);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    // An empty answer means that the question is kept: its 6 characters are far below 4000, and
    // depth alone is no reason to refuse it.
    EXPECT_EQ(ContentLimits::Refusal(doc.child("question"), "ViewField"), "");
    {
        // Left out for its length, the same question is taken out of its file leaves first.
        pugi::xml_document file;
        // Takes off the 11 characters of the closing tag, adds 4000 letters after the nest and
        // closes again: 4006 characters with perchè, over the limit of 4000.
        const std::string refused = xml.substr(0, xml.size() - 11) + std::string(4000, 'x') + "</question>";
        ASSERT_TRUE(file.load_string(("<data>" + refused + "</data>").c_str()));
        testing_support::TraceCatcher trace;
        ContentLimits::Apply(file, "f.xml", "ViewField");
        // Removing it has to take apart all 300000 levels, which must not be done by calls nested
        // as deep.
        EXPECT_FALSE(file.document_element().child("question"));
    }
    CheckReport report;
    report.setFile("x.xml", xml);
    Typography::CheckElement(doc.child("question"), Typography::Kind{false, true}, report);
    // The warning comes from the innermost level, which shows that the walk reached it.
    ASSERT_EQ(report.warnings(), 1);
    EXPECT_EQ(report.entries()[0].message, "a wrong accent: perchè (perché)");
}

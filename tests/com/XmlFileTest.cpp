#include "com/Outils/XmlFile.h"
#include "com/ActivityFixture.h"
#include "com/Project/Views/ClassActivite/ViewCorrect.h"

#include <gtest/gtest.h>

using namespace testing_support;

// An element's text loses the line breaks, tabs and spaces around it, as the file's layout puts
// them there; what stands inside the text, and a CDATA section, stay as written.
TEST(XmlFile, DropsTheWhiteSpaceAroundAnElementsText) {
    struct Case {
        const char* element;
        const char* text;
    };
    const Case cases[] = {
        {"<q>\n\t\tIeri #io# ho mangiato.\n\t</q>", "Ieri #io# ho mangiato."},
        {"<q>\r\n    due  spazi\tdentro \r\n</q>", "due  spazi\tdentro"},
        {"<q>  parola  </q>", "parola"},
        {"<q>\n\t<![CDATA[ Ieri #io# ho ]]>\n</q>", " Ieri #io# ho "},
        {"<q>\n\t<![CDATA[\n\tuna riga\n]]></q>", "\n\tuna riga\n"},
        {"<q>\n\t\n</q>", ""},
        {"<q>senza spazi</q>", "senza spazi"},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(XmlFile::parse(c.element, doc)) << c.element;
        EXPECT_EQ(std::string(doc.child("q").text().get()), c.text) << c.element;
    }
    pugi::xml_document doc;
    EXPECT_FALSE(XmlFile::parse("<q>open", doc)) << "a file that is not well formed is refused";
}

// A file is read as UTF-8 text or not at all, by the app and the check alike: one saved as UTF-16
// (zero bytes) or as ISO-8859-1 (bytes that start no UTF-8 character) is refused, where reading it
// would show other letters than its author wrote.
TEST(XmlFile, RefusesATextThatIsNoUtf8) {
    struct Case {
        std::string bytes;
        const char* fault; // nothing for a text that is read
        char first = 0;    // the first byte that is no UTF-8 text
    };
    const std::string utf16 = std::string("\xFF\xFE<\0q\0>\0c\0<\0/\0q\0>\0", 18);
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><q>città</q>", nullptr},
        {"\xEF\xBB\xBF<q>città</q>", nullptr},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><q>citt\xE0</q>", "bytes that are no UTF-8", '\xE0'},
        {utf16, "a zero byte", '\0'},
        {std::string("<q>a\0b</q>", 10), "a zero byte", '\0'},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        std::size_t at = 0;
        const std::string fault = XmlFile::EncodingFault(c.bytes, &at);
        if (!c.fault) {
            EXPECT_EQ(fault, "") << c.bytes;
            ASSERT_TRUE(XmlFile::parse(c.bytes, doc)) << c.bytes;
            EXPECT_EQ(std::string(doc.child("q").text().get()), "città");
            continue;
        }
        EXPECT_TRUE(fault.starts_with(c.fault)) << fault;
        EXPECT_EQ(at, c.bytes.find(c.first)) << c.fault;
        EXPECT_FALSE(XmlFile::parse(c.bytes, doc)) << c.fault;
    }
}

// A sentence written on a line of its own, without CDATA, plays as the same sentence written in
// one: each word one line high, the instruction and the title without the file's layout.
TEST(XmlFile, AnExerciseWrittenWithoutCdataPlaysAsItsText) {
    ActivityPackage content;
    content.menu({{"ViewCorrect", "01_MS_T1"}});
    content.exercise("01_MS_T1", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<data>\n"
                                 "\t<QuestionAleatoire>\n\t\tfalse\n\t</QuestionAleatoire>\n"
                                 "\t<title>\n\t\tT1 - Règle\n\t</title>\n"
                                 "\t<consigne>\n\t\tBarrez le mot en trop.\n\t</consigne>\n"
                                 "\t<question>\n\t\tIeri #io# ho mangiato.\n\t</question>\n"
                                 "</data>\n");
    Player p;
    Activite* act = p.open(0);
    ASSERT_TRUE(act);
    auto* view = dynamic_cast<ViewCorrect*>(act->view().get());
    ASSERT_TRUE(view);
    std::vector<std::string> words;
    for (const auto& l : view->labels())
        words.push_back(l->text()->text());
    EXPECT_EQ(words, (std::vector<std::string>{"Ieri", "io", "ho", "mangiato."}));
    const auto& labels = view->labels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_DOUBLE_EQ(labels.front()->height(), labels[1]->height()) << "the first word is one line high";
    EXPECT_DOUBLE_EQ(labels.back()->height(), labels[1]->height()) << "and so is the last";
    ASSERT_TRUE(p.field("consigne"));
    EXPECT_EQ(p.field("consigne")->text(), "Barrez le mot en trop.");
    EXPECT_FALSE(platform::ScriptDriver::findByText(p.rt.stage(), "T1 - Règle").empty()) << "the title";
}

// A file is handed over without its title, instruction or attributes beyond their limits, each
// left out with one trace line; the exercise still plays its questions.
TEST(XmlFile, TextsBeyondTheirLimitsAreLeftOutOfAFileAsItIsRead) {
    ActivityPackage content;
    content.menu({{"ViewCorrect", "01_MS_T1"}});
    content.exercise("01_MS_T1", "<data lang=\"" + std::string(300, 'i') + "\"><title>" +
                                     std::string(100000, 'T') + "</title><consigne>" +
                                     std::string(1501, 'c') +
                                     "</consigne><question>Ieri #io# ho mangiato.</question></data>");
    TraceCatcher trace;
    Player p;
    ASSERT_TRUE(p.open(0));
    const std::string file = "[Activite] Ressources/xml/Theme1/01_MS_T1.xml: ";
    EXPECT_TRUE(trace.contains(file + "an attribute lang of 300 characters, more than 200: left out"));
    EXPECT_TRUE(trace.contains(file + "a title of 100000 characters, more than 200: left out"));
    EXPECT_TRUE(trace.contains(file + "an instruction of 1501 characters, more than 1500: left out"));
    EXPECT_TRUE(platform::ScriptDriver::findByText(p.rt.stage(), std::string(200, 'T')).empty());
    ASSERT_TRUE(p.field("consigne"));
    EXPECT_EQ(p.field("consigne")->text(), "");
    Activite* act = p.activity();
    ASSERT_TRUE(act && act->view());
    EXPECT_EQ(act->view()->GetNbQuestion(), 1);
}

#include "com/Project/Views/ClassActivite/ViewField.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "e2e/PlayRule.h"
#include "platform/text/Unicode.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace e2e;

namespace {
// The letters of the accent bar in the order of its keys (the apostrophe key comes after them).
const std::u32string kSmall = U"\u00E0\u00E8\u00E9\u00EC\u00F2\u00F9";
const std::u32string kCapital = U"\u00C0\u00C8\u00C9\u00CC\u00D2\u00D9";

// The script that writes an answer as a learner with a French keyboard does: the plain letters
// typed, every accented letter and apostrophe from the accent bar (shift for a capital). Counts
// the bar's keys used.
std::string writtenWithTheBar(const std::string& answer, int& barKeys) {
    std::string script, plain;
    auto flush = [&] {
        if (!plain.empty()) script += "type " + plain + "\n";
        plain.clear();
    };
    for (char32_t c : platform::Unicode::toU32(answer)) {
        std::size_t k = kSmall.find(c);
        const bool capital = k == std::u32string::npos && kCapital.find(c) != std::u32string::npos;
        if (capital) k = kCapital.find(c);
        if (c == U'\'' || c == U'\u2019') k = kSmall.size();
        if (k == std::u32string::npos) {
            plain += platform::Unicode::toUtf8(c);
            continue;
        }
        flush();
        if (capital) script += "tap-name accentShift\n";
        script += "tap-name accentKey " + std::to_string(k + 1) + "\n";
        ++barKeys;
    }
    flush();
    return script;
}
} // namespace

// A learner plays a shipped typed-answer rule to a full score, every accent and apostrophe of the
// answers from the accent bar.
TEST(PlayAccentBar, TypedAnswersToAFullScore) {
    auto doc = load("Ressources/xml/Theme3/56_SA_V17.xml");
    std::vector<ViewField::Question> questions;
    int inAnswers = 0, barKeys = 0;
    for (auto q : doc.document_element().children("question")) {
        questions.push_back(ViewField::Parse(q.text().get()));
        writtenWithTheBar(questions.back().answers[0], inAnswers);
    }
    playRule("tap-name btnCategorie3\nwait 50\ndrag 540 1600 540 400 600\nwait 3000\ntap-text V17 -",
             [&](int i, const Json& d, std::string& script) {
                 auto prompt = fieldText(d, "prompt");
                 const ViewField::Question* q = nullptr;
                 for (const auto& e : questions)
                     if (prompt && shown(e.prompt) == *prompt) q = &e;
                 EXPECT_TRUE(q) << "no question shows this prompt, question " << i;
                 if (!q) return Plan::Wrong;
                 script += "tap-name reponse\nwait 50\n" + writtenWithTheBar(q->answers[0], barKeys);
                 return Plan::Right;
             });
    EXPECT_GT(inAnswers, 0) << "the rule's answers hold accents";
    EXPECT_EQ(barKeys, inAnswers) << "each question played once, each of its accents from the bar";
}

// The same with a shipped rule of typed gaps, each gap focused in turn.
TEST(PlayAccentBar, TypedGapsToAFullScore) {
    auto doc = load("Ressources/xml/Theme1/21_SP_N21.xml");
    std::vector<std::vector<ViewFieldInSentence::Element>> questions;
    int inAnswers = 0, barKeys = 0;
    for (auto q : doc.document_element().children("question")) {
        questions.push_back(ViewFieldInSentence::Parse(q.text().get()));
        for (const auto& e : questions.back())
            if (e.gap) writtenWithTheBar(e.answers[0], inAnswers);
    }
    playRule("tap-name btnCategorie1\nwait 50\ndrag 540 1600 540 400 600\nwait 3000\ntap-text N21 -",
             [&](int i, const Json& d, std::string& script) {
                 auto shownWords = fieldTexts(d, "mot");
                 const std::vector<ViewFieldInSentence::Element>* q = nullptr;
                 for (const auto& e : questions) {
                     std::vector<std::string> words;
                     for (const auto& u : ViewFieldInSentence::UnitsOf(e))
                         if (!u.gap) words.push_back(u.shown);
                     if (words == shownWords) q = &e;
                 }
                 EXPECT_TRUE(q) << "no question shows these words, question " << i;
                 if (!q) return Plan::Wrong;
                 int k = 0;
                 for (const auto& e : *q)
                     if (e.gap)
                         script += "tap-name reponse " + std::to_string(++k) + "\nwait 50\n" +
                                   writtenWithTheBar(e.answers[0], barKeys);
                 return Plan::Right;
             });
    EXPECT_GT(inAnswers, 0) << "the rule's answers hold accents or apostrophes";
    EXPECT_EQ(barKeys, inAnswers) << "each question played once, each of its accents from the bar";
}

// A learner types "citta" for "città": the correction shows the answer red, the letter that
// should have had its accent underlined, and the right answer in green.
TEST(LetterMarks, AWrongAccentIsMarkedInTheCorrection) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("grammatica-e2e-marks-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(GRAMMATICA_SOURCE_DIR) / "Ressources", root / "Ressources",
             fs::copy_options::recursive);
    auto write = [&](const std::string& path, const std::string& text) {
        std::ofstream(root / "Ressources" / path, std::ios::binary) << text;
    };
    write("xml/menu.xml", "<data><Theme name=\"Essais\" id=\"1\"><activity title=\"T1 - La ville\" "
                          "classname=\"ViewField\" xml=\"01_SA_T1\"/></Theme></data>");
    write("xml/Theme1/01_SA_T1.xml", "<data><QuestionAleatoire>false</QuestionAleatoire><title>T1 - La "
                                     "ville</title><consigne id=\"1\">Traduisez.</consigne><question "
                                     "consigneId=\"1\">la ville#la #[citt\u00E0]</question></data>");
    auto run = runHeadless("wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie1\nwait 50\n"
                           "tap-text T1 -\nwait 100\ntap-name reponse\ntype citta\ntap-name btnValiderRose\n"
                           "wait 900\ndump -\n",
                           "--size 1080x1920 --content " + root.string());
    fs::remove_all(root);
    ASSERT_EQ(run.status, 0) << run.err;
    auto d = parseDump(run.out);
    EXPECT_TRUE(hasName(d, "simleyBad"));
    const Json* box = findNode(d, [](const Json& n) { return n.value("name", "") == "reponse"; });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->value("text", ""), "citta");
    EXPECT_EQ(box->at("runs"), Json::parse(R"([[0, 5, "#FF0000"]])")) << "the typed text stays red";
    ASSERT_TRUE(box->contains("underlined"));
    EXPECT_EQ(box->at("underlined"), Json::parse("[[4, 5]]")) << "only the letter without its accent";
    EXPECT_EQ(fieldText(d, "correction"), std::optional<std::string>("la citt\u00E0"));
}

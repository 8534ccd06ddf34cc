#include "com/KindHelpers.h"
#include "com/LoneKind.h"
#include "com/Project/Views/ClassActivite/ExerciseKinds.h"
#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "com/Project/Views/ClassActivite/ViewField.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>

namespace {
const std::string kRoot = std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/xml/";

bool namesAnInstruction(const pugi::xml_node& root, const pugi::xml_node& q) {
    for (auto c : root.children("consigne"))
        if (std::string(c.attribute("id").value()) == q.attribute("consigneId").value() && *c.text().get())
            return true;
    return false;
}

// A question of typed gaps: at least one gap, every accepted answer grades right through the
// kind's own grading, each word holds at most one hint, and the correction reads as a sentence.
void checkTypedGaps(const std::string& path, const pugi::xml_node& root, const pugi::xml_node& q) {
    const std::string text = q.text().get();
    auto elements = ViewFieldInSentence::Parse(text);
    int gaps = 0;
    for (const auto& e : elements) {
        if (!e.gap) {
            EXPECT_LE(std::count(e.word.begin(), e.word.end(), '('), 1)
                << path << ": two hints in " << e.word;
            EXPECT_FALSE(e.word.starts_with(" ") || e.word.ends_with(" ")) << path << ": spaces around |";
            continue;
        }
        ++gaps;
        for (const auto& a : e.answers) {
            EXPECT_FALSE(a.empty()) << path << ": " << text;
            EXPECT_TRUE(ViewFieldInSentence::IsRight(e, a)) << path << ": " << a;
        }
    }
    EXPECT_GE(gaps, 1) << path << ": " << text;
    const std::string shown = testing_support::shown(ViewFieldInSentence::CorrectionOf(elements));
    EXPECT_EQ(shown.find_first_of("()#|"), std::string::npos) << path << ": " << shown;
    EXPECT_EQ(shown.find("  "), std::string::npos) << path << ": " << shown;
    EXPECT_TRUE(namesAnInstruction(root, q)) << path << ": the question's instruction";
}

// A question of drop-down gaps: at least one gap, each naming one of the question's replies (how
// its list grades is checked on the kind itself, below); the correction shows no gap syntax.
void checkListGaps(const std::string& path, const pugi::xml_node& q) {
    const std::string sentence = q.child("sentence").text().get();
    auto groups = ViewEmpty::GroupsOf(q);
    int gaps = 0;
    for (const auto& token : ViewEmpty::Tokens(sentence)) {
        if (!ViewEmpty::IsGap(token)) continue;
        ++gaps;
        auto parts = ViewListeTxt::Token::Split(token);
        const int id = BaseView::ReadId(parts.juste.c_str());
        bool named = false;
        for (const auto& group : groups)
            for (const auto& c : group)
                if (c.id == id && !c.value.empty()) named = true;
        EXPECT_TRUE(named) << path << ": " << token << " names no reply";
    }
    EXPECT_GE(gaps, 1) << path << ": " << sentence;
    for (auto r : q.children("reply")) {
        int id = r.attribute("id").as_int();
        EXPECT_TRUE(id >= 1 && id <= 7) << path << ": reply id " << id;
    }
    const std::string shown =
        testing_support::shown(ViewEmpty::CorrectionOf(ViewEmpty::Tokens(sentence), groups));
    EXPECT_EQ(shown.find('#'), std::string::npos) << path << ": " << shown;
}

// Every list of every question, as the kind shows it, holds its gap's right choice once among wrong
// ones: left at "---" it grades wrong, each wrong choice grades wrong and the right one right, and
// the question with every list at its right choice grades right through the kind's own grading.
void checkListsGrade(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    testing_support::LoneKind<ViewEmpty> v(text.str());
    for (int q = 0; q < v.view->GetNbQuestion(); ++q) {
        v.host.phase = CyclePhase::Question;
        v.show(q);
        for (const auto& list : v.view->lists()) {
            const std::string what = path + ": question " + std::to_string(q + 1) + ", #" + list->GetJuste();
            EXPECT_FALSE(ViewEmpty::IsRight(list->GetJuste(), list->GetSelected())) << what << " left at ---";
            std::vector<int> right;
            int wrong = 0;
            for (const auto& row : list->rows()) {
                list->Select(std::stoi(row->name()));
                if (ViewEmpty::IsRight(list->GetJuste(), list->GetSelected()))
                    right.push_back(list->GetSelected());
                else
                    ++wrong;
            }
            ASSERT_EQ(right.size(), 1u) << what << ": the right choices of its list";
            EXPECT_GE(wrong, 1) << what << ": a list with no wrong choice";
            list->Select(right[0]);
        }
        v.host.phase = CyclePhase::Correction;
        v.view->ShowCorrection();
        ASSERT_FALSE(v.host.scores.empty());
        EXPECT_EQ(v.host.scores.back().first, 1) << path << ": question " << q + 1 << " answered right";
    }
}
} // namespace

// Every rule of the menu names a kind, and every exercise file shipped so far is one the app
// can play: its frame is complete and, for the kinds that are played, every question follows its
// kind's syntax as the kind's own parser reads it, and its own answers grade right.
TEST(ShippedContent, ExerciseFilesMatchTheMenuAndTheirKind) {
    pugi::xml_document menu;
    ASSERT_TRUE(menu.load_file((kRoot + "menu.xml").c_str()));
    int theme = 0, typedAnswerFiles = 0;
    for (auto t : menu.document_element().children("Theme")) {
        ++theme;
        for (auto rule : t.children("activity")) {
            std::string cls = rule.attribute("classname").value(), title = rule.attribute("title").value();
            EXPECT_TRUE(ExerciseKinds::isKind(cls)) << title;
            std::string path =
                kRoot + "Theme" + std::to_string(theme) + "/" + rule.attribute("xml").value() + ".xml";
            bool exists = std::filesystem::exists(path);
            if (cls == "ViewField" || cls == "ViewFieldInSentence" || cls == "ViewEmpty") {
                EXPECT_TRUE(exists) << "missing " << path;
            }
            if (!exists) continue;
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(path.c_str())) << path;
            auto root = doc.document_element();
            EXPECT_EQ(std::string(root.child("title").text().get()), title) << path;
            EXPECT_EQ(std::string(root.child("QuestionAleatoire").text().get()), "true") << path;
            if (cls == "ViewEmpty") {
                checkListsGrade(path);
                EXPECT_EQ(std::distance(root.children("consigne").begin(), root.children("consigne").end()),
                          1)
                    << path << ": one instruction for every question";
            }
            int questions = 0;
            for (auto q : root.children("question")) {
                ++questions;
                if (cls == "ViewFieldInSentence") checkTypedGaps(path, root, q);
                if (cls == "ViewEmpty") checkListGaps(path, q);
                if (cls != "ViewField") continue;
                auto parsed = ViewField::Parse(q.text().get());
                EXPECT_TRUE(parsed.form() == 2 || parsed.form() == 3) << path << ": " << q.text().get();
                // Every accepted answer, typed as it stands, grades right through the kind's own
                // grading.
                for (const auto& a : parsed.answers) {
                    EXPECT_FALSE(a.empty()) << path << ": " << q.text().get();
                    EXPECT_TRUE(ViewField::IsRight(parsed, a)) << path << ": " << a;
                }
                EXPECT_TRUE(namesAnInstruction(root, q)) << path << ": the question's instruction";
            }
            EXPECT_EQ(questions, 10) << path;
            if (cls == "ViewField") ++typedAnswerFiles;
        }
    }
    EXPECT_EQ(typedAnswerFiles, 13);
}

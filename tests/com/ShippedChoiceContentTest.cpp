#include "com/LoneKind.h"
#include "com/Project/Views/ClassActivite/ViewChoixRadio.h"
#include "com/Project/Views/ClassActivite/ViewCorrect.h"
#include "com/Project/Views/ClassActivite/ViewCorrectMultiple.h"
#include "com/Project/Views/ClassActivite/ViewCorrectSingle.h"
#include "com/Project/Views/ClassActivite/ViewMaj.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/ShippedFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace testing_support;

namespace {
using File = ShippedFile;

} // namespace

TEST(ShippedChoiceContent, MultipleChoice) {
    for (const auto& f : shippedFilesOf("ViewChoixRadio")) {
        auto root = f->doc.document_element();
        for (auto q : root.children("question")) {
            int good = 0, n = 0;
            for (auto p : q.children("proposal")) {
                ++n;
                std::string v = p.attribute("isGood").value();
                EXPECT_TRUE(v == "true" || v == "false") << f->path << ": isGood=" << v;
                good += v == "true";
                EXPECT_TRUE(*p.text().get()) << f->path;
            }
            EXPECT_EQ(good, 1) << f->path << ": one right proposal";
            EXPECT_TRUE(n >= 2 && n <= 4) << f->path;
            bool named = false;
            for (auto c : root.children("consigne"))
                named =
                    named || (std::string(c.attribute("id").value()) == q.attribute("consigneId").value() &&
                              *c.text().get());
            EXPECT_TRUE(named) << f->path << ": the question's instruction";
        }
        expectRightAnswersGradeRight<ViewChoixRadio>(*f);
    }
}

TEST(ShippedChoiceContent, PickOne) {
    for (const auto& f : shippedFilesOf("ViewCorrectSingle")) {
        auto root = f->doc.document_element();
        for (auto q : root.children("question")) {
            auto items = ViewCorrectSingle::ItemsOf(q.text().get());
            int good = 0;
            for (const auto& it : items) {
                good += it.isGood;
                EXPECT_FALSE(it.text.empty()) << f->path << ": " << q.text().get();
            }
            EXPECT_EQ(good, 1) << f->path << ": " << q.text().get();
            EXPECT_TRUE(!items.empty() && items[0].isGood) << f->path << ": the right item first";
            EXPECT_TRUE(items.size() >= 2 && items.size() <= 4) << f->path << ": " << q.text().get();
        }
        expectRightAnswersGradeRight<ViewCorrectSingle>(*f);
    }
}

TEST(ShippedChoiceContent, SuperfluousWord) {
    for (const auto& f : shippedFilesOf("ViewCorrect")) {
        expectOneInstruction(*f);
        int without = 0;
        for (auto q : f->doc.document_element().children("question")) {
            int marked = 0;
            for (const auto& token : SentenceText::Split(q.text().get(), " ")) {
                EXPECT_FALSE(token.empty()) << f->path << ": two spaces in " << q.text().get();
                if (!token.starts_with("#")) continue;
                ++marked;
                EXPECT_TRUE(token.size() > 2 && token.ends_with("#")) << f->path << ": " << token;
            }
            EXPECT_LE(marked, 1) << f->path << ": " << q.text().get();
            without += marked == 0;
        }
        EXPECT_GE(without, 2) << f->path << ": sentences already right";
        expectRightAnswersGradeRight<ViewCorrect>(*f);
    }
}

TEST(ShippedChoiceContent, StrikeTheWrongWords) {
    for (const auto& f : shippedFilesOf("ViewCorrectMultiple")) {
        expectOneInstruction(*f);
        EXPECT_NE(f->text.find("<!--"), std::string::npos) << f->path << ": the convention comment";
        for (auto q : f->doc.document_element().children("question")) {
            int groups = 0, choices = 0, wrong = 0;
            for (const auto& e : ViewCorrectMultiple::ElementsOf(q.text().get())) {
                bool group = false;
                for (const auto& p : ViewCorrectMultiple::PiecesOf(e)) {
                    if (!p.choice) continue;
                    group = true;
                    ++choices;
                    wrong += !p.isGood;
                    EXPECT_FALSE(p.text.empty()) << f->path << ": " << q.text().get();
                }
                groups += group;
            }
            EXPECT_EQ(groups, 1) << f->path << ": " << q.text().get();
            EXPECT_TRUE(choices == 2 || choices == 3) << f->path << ": " << q.text().get();
            EXPECT_EQ(wrong, 1) << f->path << ": " << q.text().get();
        }
        expectRightAnswersGradeRight<ViewCorrectMultiple>(*f);
    }
}

TEST(ShippedChoiceContent, CapitalLetters) {
    for (const auto& f : shippedFilesOf("ViewMaj")) {
        expectOneInstruction(*f);
        for (auto q : f->doc.document_element().children("question")) {
            auto words = ViewMaj::WordsOf(q);
            EXPECT_FALSE(words.empty()) << f->path;
            for (const auto& w : words)
                EXPECT_FALSE(w.text.empty()) << f->path;
        }
        expectRightAnswersGradeRight<ViewMaj>(*f);
    }
}

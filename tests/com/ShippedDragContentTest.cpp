/*
 * Holds the shipped files of four drag kinds to the form their questions need, then plays them.
 * Each test first requires a single instruction for the file, then checks in each question how
 * many pieces there are and, where pieces refer to each other by id, that the reference leads
 * somewhere. Playing comes last and uses the answers the file itself gives, so a malformed
 * question is first reported with its own details and not just as a bad grade.
 */
#include "com/Project/Views/ClassActivite/ViewAsso.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/ClassActivite/ViewOrderSentence.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/ShippedFiles.h"
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>
#include <set>

using namespace testing_support;

// Propositions must map one to one into the answers, which is why there can be no fewer answers
// than propositions. With 2 propositions and 3 answers, one answer is left over as a wrong choice.
TEST(ShippedDragContent, Matching) {
    for (const auto& f : shippedFilesOf("ViewAsso")) {
        expectOneInstruction(*f);
        for (auto q : f->root().children("question")) {
            const int props = countChildren(q, "proposition"), reps = countChildren(q, "reponse");
            EXPECT_TRUE(props >= 1 && props <= 3) << f->path;
            EXPECT_TRUE(reps >= 2 && reps <= 3 && reps >= props) << f->path;
            // ids has to be complete before the propositions are read, as each is looked up in it.
            // In both sets insert returns false in second for a value already present, which is
            // how duplicates show.
            std::set<std::string> ids, used;
            for (auto r : q.children("reponse"))
                EXPECT_TRUE(ids.insert(r.attribute("id").value()).second)
                    << f->path << ": two answers share an id";
            for (auto p : q.children("proposition")) {
                std::string to = p.attribute("idReponse").value();
                EXPECT_TRUE(ids.count(to)) << f->path << ": " << p.text().get() << " names no answer";
                EXPECT_TRUE(used.insert(to).second) << f->path << ": two propositions share an answer";
            }
        }
        expectRightAnswersGradeRight<ViewAsso>(*f);
    }
}

TEST(ShippedDragContent, InsertInSentence) {
    for (const auto& f : shippedFilesOf("ViewInsertInSentence")) {
        expectOneInstruction(*f);
        for (auto q : f->root().children("question")) {
            auto tokens = SentenceText::Split(q.child("sentence").text().get(), "|");
            auto replies = ViewInsertInSentence::RepliesOf(q);
            // front and back below need at least one token. A failure here ends the whole test, so
            // the files after this one are not checked.
            ASSERT_FALSE(tokens.empty());
            EXPECT_FALSE(tokens.front().starts_with("#") || tokens.back().starts_with("#"))
                << f->path << ": a gap at an end of " << q.child("sentence").text().get();
            for (const auto& t : tokens) {
                EXPECT_FALSE(t.empty()) << f->path << ": an empty token";
                if (!t.starts_with("#")) continue;
                bool named = false;
                // The gap's number is compared as text once its sign is cut off: in
                // Vorrei|#1|caffè the token #1 gives 1, which must equal the id of a reply.
                for (const auto& r : replies)
                    named = named || r.id == t.substr(1);
                EXPECT_TRUE(named) << f->path << ": " << t << " names no reply";
            }
        }
        // Each gap's tile put in its place, in order, grades right.
        expectRightAnswersGradeRight<ViewInsertInSentence>(*f);
    }
}

TEST(ShippedDragContent, SentenceOrder) {
    for (const auto& f : shippedFilesOf("ViewOrderSentence")) {
        expectOneInstruction(*f);
        for (auto q : f->root().children("question")) {
            auto texts = SentenceText::Split(q.text().get(), "#");
            EXPECT_TRUE(texts.size() >= 3 && texts.size() <= 9) << f->path << ": " << q.text().get();
            // empty() on a pugixml attribute tells whether the attribute is absent, not whether
            // its value is blank. Both must therefore be written in the file, but
            // ponctuationStart="" passes.
            EXPECT_FALSE(q.attribute("ponctuation").empty()) << f->path;
            EXPECT_FALSE(q.attribute("ponctuationStart").empty()) << f->path;
            for (const auto& t : texts)
                EXPECT_EQ(t, platform::Unicode::toLower(t))
                    << f->path << ": tiles are written in small letters";
        }
        // The tiles moved into the file's order, one after the other to the end of the row, grade
        // right.
        expectRightAnswersGradeRight<ViewOrderSentence>(*f);
    }
}

TEST(ShippedDragContent, OrderedInsertion) {
    for (const auto& f : shippedFilesOf("ViewInsertInCorrectOrder")) {
        expectOneInstruction(*f);
        for (auto q : f->root().children("question")) {
            auto tokens = SentenceText::Split(q.child("answerGood").text().get(), "|");
            int areas = 0;
            for (const auto& t : tokens)
                if (ViewInsertInCorrectOrder::IsArea(t)) {
                    // Only areas are counted and opened up; the plain texts between them are not
                    // checked here.
                    ++areas;
                    auto texts = ViewInsertInCorrectOrder::AreaTexts(t);
                    EXPECT_TRUE(texts.size() >= 1 && texts.size() <= 5) << f->path << ": " << t;
                    for (const auto& x : texts)
                        EXPECT_FALSE(x.empty()) << f->path << ": " << t;
                }
            EXPECT_TRUE(areas == 1 || areas == 2) << f->path;
            // Only the last token is tested, so a sentence may open with an area, whereas the gaps
            // of InsertInSentence are barred from both ends.
            EXPECT_FALSE(ViewInsertInCorrectOrder::IsArea(tokens.back()))
                << f->path << ": an area at the end";
        }
        expectRightAnswersGradeRight<ViewInsertInCorrectOrder>(*f);
    }
}

#include "com/Project/Views/ClassActivite/ExerciseKinds.h"
#include "com/Project/Views/ClassActivite/ViewField.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
const std::string kRoot = std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/xml/";
}

// Every rule of the menu names a kind, and every exercise file shipped so far is one the app
// can play: its frame is complete and, for the typed-answer kind, every question follows the
// syntax, names an instruction that exists, and its own answers grade right.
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
            if (cls == "ViewField") {
                EXPECT_TRUE(exists) << "missing " << path;
            }
            if (!exists) continue;
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(path.c_str())) << path;
            auto root = doc.document_element();
            EXPECT_EQ(std::string(root.child("title").text().get()), title) << path;
            EXPECT_EQ(std::string(root.child("QuestionAleatoire").text().get()), "true") << path;
            int questions = 0;
            for (auto q : root.children("question")) {
                ++questions;
                if (cls != "ViewField") continue;
                auto parsed = ViewField::Parse(q.text().get());
                EXPECT_TRUE(parsed.form() == 2 || parsed.form() == 3) << path << ": " << q.text().get();
                // Every accepted answer, typed as it stands, grades right through the kind's own
                // grading.
                for (const auto& a : parsed.answers) {
                    EXPECT_FALSE(a.empty()) << path << ": " << q.text().get();
                    EXPECT_TRUE(ViewField::IsRight(parsed, a)) << path << ": " << a;
                }
                bool named = false;
                for (auto c : root.children("consigne"))
                    if (std::string(c.attribute("id").value()) == q.attribute("consigneId").value() &&
                        *c.text().get())
                        named = true;
                EXPECT_TRUE(named) << path << ": the question's instruction";
            }
            EXPECT_EQ(questions, 10) << path;
            if (cls == "ViewField") ++typedAnswerFiles;
        }
    }
    EXPECT_EQ(typedAnswerFiles, 13);
}

#pragma once

#include "com/LoneKind.h"
#include "com/Outils/XmlFile.h"
#include "com/Project/Check/AnswerKey.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// One shipped exercise file, as text and parsed.
struct ShippedFile {
    std::string path, text;
    pugi::xml_document doc;
    pugi::xml_node root() const { return doc.document_element(); }
};

// The shipped files of one kind, as the menu names them; a missing one fails the test.
inline std::vector<std::unique_ptr<ShippedFile>> shippedFilesOf(const std::string& kind) {
    const std::string base = std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/xml/";
    std::vector<std::unique_ptr<ShippedFile>> out;
    pugi::xml_document menu;
    EXPECT_TRUE(menu.load_file((base + "menu.xml").c_str()));
    int theme = 0;
    for (auto t : menu.document_element().children("Theme")) {
        ++theme;
        for (auto rule : t.children("activity")) {
            if (kind != rule.attribute("classname").value()) continue;
            auto f = std::make_unique<ShippedFile>();
            f->path = base + "Theme" + std::to_string(theme) + "/" + rule.attribute("xml").value() + ".xml";
            EXPECT_TRUE(std::filesystem::exists(f->path)) << "missing " << f->path;
            std::ifstream in(f->path);
            std::stringstream ss;
            ss << in.rdbuf();
            f->text = ss.str();
            EXPECT_TRUE(XmlFile::parse(f->text, f->doc)) << f->path;
            out.push_back(std::move(f));
        }
    }
    EXPECT_FALSE(out.empty()) << kind;
    return out;
}

inline int countChildren(const pugi::xml_node& node, const char* name) {
    return static_cast<int>(std::distance(node.children(name).begin(), node.children(name).end()));
}

// The kinds that take the file's one instruction have exactly one, without identifier.
inline void expectOneInstruction(const ShippedFile& f) {
    auto root = f.root();
    EXPECT_EQ(countChildren(root, "consigne"), 1) << f.path;
    EXPECT_TRUE(root.child("consigne").attribute("id").empty()) << f.path;
    EXPECT_TRUE(*root.child("consigne").text().get()) << f.path;
}

// Plays every question of a file on its kind, answering each with its own right answer, and
// expects each to grade right.
template <class Kind> inline void expectRightAnswersGradeRight(const ShippedFile& f) {
    LoneKind<Kind> v(f.text);
    for (int i = 0; i < v.view->GetNbQuestion(); ++i) {
        v.host.phase = CyclePhase::Question;
        v.show(i);
        ASSERT_TRUE(AnswerKey::GiveRight(*v.view, i)) << f.path;
        v.host.phase = CyclePhase::Correction;
        v.view->ShowCorrection();
        EXPECT_EQ(v.host.scores.back(), std::make_pair(1, 1.0))
            << f.path << ": " << v.view->questions()[static_cast<std::size_t>(i)].text().get();
    }
}
} // namespace testing_support

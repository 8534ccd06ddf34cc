// Writes the seed corpus of every fuzz target from a package's content:
//   fuzz-seeds PACKAGE OUT
// reads PACKAGE/Ressources/xml and writes one folder a target under OUT: the three tables, the
// HTML of the titles, instructions and interface texts, every exercise file behind the byte of
// the kind the menu names (cut to its first questions for the views target, which takes 4 KB at
// most), text field programs that type and edit the shipped texts, and the artwork of
// PACKAGE/Ressources/art.

#include "TextFieldProgram.h"

#include "com/Outils/XmlFile.h"
#include "com/Project/Views/ClassActivite/ExerciseKinds.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kViewsMax = 4096;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

class Html {
  public:
    void add(const std::string& text) {
        if (!text.empty()) texts_.insert(text);
    }
    const std::set<std::string>& texts() const { return texts_; }

  private:
    std::set<std::string> texts_;
};

// A text field program, written in the bytes the target reads.
class Program {
  public:
    Program& op(fuzz::FieldOp o) {
        bytes_ += static_cast<char>(o);
        return *this;
    }
    Program& text(fuzz::FieldOp o, const std::string& s) {
        op(o);
        const std::string cut = s.substr(0, 255);
        bytes_ += static_cast<char>(cut.size());
        bytes_ += cut;
        return *this;
    }
    Program& ints(fuzz::FieldOp o, std::initializer_list<std::int32_t> values) {
        op(o);
        for (std::int32_t v : values) {
            const auto u = static_cast<std::uint32_t>(v);
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes_ += static_cast<char>((u >> shift) & 0xFF);
        }
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

std::vector<std::string> fieldPrograms(const std::vector<std::string>& answers, const Html& html) {
    using fuzz::FieldOp;
    std::vector<std::string> out;
    for (const auto& a : answers) {
        Program p;
        p.text(FieldOp::Type, a).op(FieldOp::Left).op(FieldOp::Left).op(FieldOp::Backspace);
        p.text(FieldOp::Type, "\xC3\xA8").op(FieldOp::Home).op(FieldOp::Delete).op(FieldOp::End);
        p.text(FieldOp::Paste, a + "\n" + a).ints(FieldOp::Range, {1, 3}).op(FieldOp::Enter);
        out.push_back(p.bytes());
    }
    int n = 0;
    for (const auto& t : html.texts()) {
        if (n++ % 7) continue;
        Program p;
        p.text(FieldOp::SetHtmlText, t).ints(FieldOp::Caret, {3}).text(FieldOp::Type, "ab");
        p.op(FieldOp::Multiline).op(FieldOp::Enter).op(FieldOp::WordWrap).ints(FieldOp::Width, {1200});
        p.ints(FieldOp::Tap, {600, 600}).op(FieldOp::Right).op(FieldOp::Backspace);
        out.push_back(p.bytes());
    }
    Program limits;
    limits.ints(FieldOp::MaxChars, {4}).text(FieldOp::Type, "abcdef").text(FieldOp::SetText, "0123456789");
    limits.ints(FieldOp::Caret, {INT_MAX})
        .ints(FieldOp::Range, {INT_MIN, INT_MAX})
        .ints(FieldOp::Caret, {-1});
    limits.text(FieldOp::Type, "\xFF\xFE\xC3").ints(FieldOp::Width, {-50}).text(FieldOp::Paste, "x\r\ny");
    limits.op(FieldOp::AutoSize)
        .op(FieldOp::Count)
        .op(FieldOp::Focus)
        .op(FieldOp::Count)
        .text(FieldOp::Type, "z");
    out.push_back(limits.bytes());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz-seeds PACKAGE OUT\n");
        return 2;
    }
    const fs::path xml = fs::path(argv[1]) / "Ressources" / "xml";
    const fs::path out = argv[2];
    Html html;
    int files = 0;

    for (const char* table : {"msgTxt.xml", "config.xml", "menu.xml"}) {
        writeFile(out / "tables" / table, readFile(xml / table));
        ++files;
    }
    pugi::xml_document texts;
    texts.load_file((xml / "msgTxt.xml").c_str());
    for (pugi::xml_node t : texts.document_element().children("texte"))
        html.add(t.text().get());

    pugi::xml_document menu;
    if (!menu.load_file((xml / "menu.xml").c_str())) {
        std::fprintf(stderr, "fuzz-seeds: cannot read %s\n", (xml / "menu.xml").c_str());
        return 1;
    }
    // Every ninth typed answer goes into a text field program.
    std::vector<std::string> answers;
    int typedQuestions = 0, theme = 0;
    for (pugi::xml_node th : menu.document_element().children("Theme")) {
        ++theme;
        html.add(th.attribute("name").value());
        for (pugi::xml_node a : th.children("activity")) {
            html.add(a.attribute("title").value());
            const std::string kind = a.attribute("classname").value(), name = a.attribute("xml").value();
            std::size_t index = 0;
            while (index < ExerciseKinds::NAMES.size() && kind != ExerciseKinds::NAMES[index])
                ++index;
            if (index == ExerciseKinds::NAMES.size()) continue;
            const fs::path file = xml / ("Theme" + std::to_string(theme)) / (name + ".xml");
            const std::string bytes = readFile(file);
            const std::string kindByte(1, static_cast<char>(index));
            writeFile(out / "exercise" / name, kindByte + bytes);
            ++files;

            pugi::xml_document doc;
            if (!XmlFile::parse(bytes, doc)) continue;
            pugi::xml_node root = doc.document_element();
            html.add(root.child("title").text().get());
            for (pugi::xml_node c : root.children("consigne"))
                html.add(c.text().get());
            if (kind == "ViewField" || kind == "ViewFieldInSentence")
                for (pugi::xml_node q : root.children("question"))
                    if (typedQuestions++ % 9 == 0) {
                        const std::string text = q.text().get();
                        answers.push_back(text.substr(text.rfind('#') + 1));
                    }

            // The views target: the file itself when small enough, else its first questions.
            std::string small = kindByte + bytes;
            while (small.size() > kViewsMax) {
                pugi::xml_node last = root.last_child();
                while (last && std::string(last.name()) != "question")
                    last = last.previous_sibling();
                if (!last || root.child("question") == last) break;
                // The instruction of the question goes with it when no other names it.
                const std::string id = last.attribute("consigneId").value();
                root.remove_child(last);
                if (!id.empty() && !root.find_child_by_attribute("question", "consigneId", id.c_str()))
                    if (pugi::xml_node c = root.find_child_by_attribute("consigne", "id", id.c_str()))
                        root.remove_child(c);
                std::ostringstream ss;
                doc.save(ss, "", pugi::format_raw);
                small = kindByte + ss.str();
            }
            if (small.size() <= kViewsMax) {
                writeFile(out / "exercise-views" / name, small);
                ++files;
                // The grown target: the file with one way of growing in turn (texts, depth,
                // attributes, frame texts, all past the limits), halfway to the limits; one file
                // in eight with all grown to them (a few seconds of play each under the
                // sanitizers).
                static const char kWays[] = {1, 2, 4, 8, 31};
                static int grown = 0;
                const std::string body = small.substr(1);
                writeFile(out / "exercise-grown" / (name + "-one"),
                          kindByte + kWays[grown % sizeof kWays] + '\x80' + body);
                ++files;
                if (grown++ % 8 == 0) {
                    writeFile(out / "exercise-grown" / (name + "-all"), kindByte + '\x0F' + '\xFF' + body);
                    ++files;
                }
            }
        }
    }

    int n = 0;
    for (const auto& t : html.texts()) {
        writeFile(out / "html" / ("text" + std::to_string(n++)), t);
        ++files;
    }
    n = 0;
    for (const auto& p : fieldPrograms(answers, html)) {
        writeFile(out / "textfield" / ("program" + std::to_string(n++)), p);
        ++files;
    }
    std::error_code error;
    for (const auto& e : fs::directory_iterator(fs::path(argv[1]) / "Ressources" / "art", error)) {
        if (e.path().extension() != ".svg") continue;
        writeFile(out / "svg" / e.path().filename(), readFile(e.path()));
        ++files;
    }
    std::printf("fuzz-seeds: %d seeds in %s\n", files, out.c_str());
    return 0;
}

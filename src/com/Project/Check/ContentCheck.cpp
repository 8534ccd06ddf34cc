#include "com/Project/Check/ContentCheck.h"

#include "com/Outils/LanguesManager.h"
#include "com/Outils/XmlFile.h"
#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Check/CheckHost.h"
#include "com/Project/Check/CheckReport.h"
#include "com/Project/Check/ContentLimits.h"
#include "com/Project/Check/KindRules.h"
#include "com/Project/Check/ScreenCheck.h"
#include "com/Project/Check/Typography.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Views/ClassActivite/ExerciseKinds.h"
#include "platform/scene/Stage.h"
#include "platform/system/Package.h"
#include "platform/system/Random.h"
#include "platform/system/Runtime.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <unistd.h>

namespace {
const Typography::Kind kFrench{true, true};
// The kinds whose questions show wrong forms on purpose, to be found out.
const std::set<std::string> kShowsWrongForms = {"ViewChoixRadio",      "ViewCorrectSingle", "ViewCorrect",
                                                "ViewCorrectMultiple", "ViewEmpty",         "ViewMaj"};

struct Loaded {
    std::shared_ptr<pugi::xml_document> doc;
    bool ok = false;
    // The elements whose text or attribute was left out for its length (reported once, and not
    // again as a text or attribute missing).
    std::set<std::ptrdiff_t> trimmed;
    bool wasTrimmed(const pugi::xml_node& n) const { return trimmed.count(n.offset_debug()) > 0; }
};

// Reads a file of the package and parses it, reporting a file that cannot be read or parsed.
Loaded load(const std::string& packagePath, CheckReport& report) {
    Loaded l;
    l.doc = std::make_shared<pugi::xml_document>();
    const std::string shown = packagePath.substr(std::string("Ressources/").size());
    std::optional<std::string> text = platform::Package::read(packagePath);
    report.setFile(shown, text.value_or(""));
    if (!text) {
        std::error_code ec;
        std::optional<std::string> file = platform::Package::resolve(packagePath);
        const auto bytes = file ? std::filesystem::file_size(*file, ec) : 0;
        if (file && !ec && bytes > platform::Package::kMaxFileBytes)
            report.add(1,
                       "the file holds " + std::to_string(bytes) + " bytes, more than " +
                           std::to_string(platform::Package::kMaxFileBytes) + ": the app does not read it",
                       false);
        else
            report.add(1, "the file cannot be read", false);
        return l;
    }
    pugi::xml_parse_result r = XmlFile::parse(*text, *l.doc);
    if (!r) {
        report.add(report.lineAt(std::max<std::ptrdiff_t>(0, r.offset)), XmlFile::Why(r, *text), false);
        return l;
    }
    for (const ContentLimits::Excess& e : ContentLimits::TrimFrame(*l.doc)) {
        report.add(report.lineAt(e.offset), e.why + ": the app leaves it out", false);
        l.trimmed.insert(e.offset);
    }
    l.ok = true;
    return l;
}

void checkSettings(CheckReport& report) {
    Loaded l = load("Ressources/xml/config.xml", report);
    if (!l.ok) return;
    pugi::xml_node root = l.doc->document_element();
    if (BaseView::trim(root.child("title").text().get()).empty() && !l.wasTrimmed(root.child("title")))
        report.fault(root, "no <title> setting");
    for (const char* key : ConfigManager::COLOR_KEYS) {
        pugi::xml_node n = root.child(key);
        if (!n)
            report.fault(root, std::string("no <") + key + "> colour setting");
        else if (!ConfigManager::readColor(n.text().get()))
            report.fault(n, std::string("<") + key + "> reads \"" + n.text().get() +
                                "\": a colour is written 0xRRGGBB (or as a decimal number)");
    }
}

void checkTexts(CheckReport& report) {
    Loaded l = load("Ressources/xml/msgTxt.xml", report);
    if (!l.ok) return;
    pugi::xml_node root = l.doc->document_element();
    std::set<std::string> ids;
    for (pugi::xml_node t : root.children("texte")) {
        const std::string id = t.attribute("id").value();
        if (id.empty() && !l.wasTrimmed(t)) report.fault(t, "a <texte> without id");
        if (!ids.insert(id).second)
            report.warning(t, "a second text with the id \"" + id + "\" replaces the first");
        Typography::CheckElement(t, kFrench, report);
        // A link leads to a booklet's page on the web, over https only.
        std::set<std::string> links;
        for (const platform::CharStyle& c : platform::HtmlText::parse(t.text().get(), {}).styles)
            if (!c.url.empty()) links.insert(c.url);
        for (const std::string& url : links)
            if (!url.starts_with("https://"))
                report.fault(t, "the link \"" + url + "\" is not an https:// address");
    }
    for (const char* id : LanguesManager::USED_IDS)
        if (!ids.count(id))
            report.fault(root, std::string("no text with the id \"") + id + "\", which the app shows");
}

// The font files of the package: each one opened as the app opens it, a plain file inside the
// font folder (a link leading out of it is refused).
void checkFonts(CheckReport& report) {
    const std::string folder = platform::Package::root() + "/Ressources/fonts";
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = platform::Unicode::toLower(entry.path().extension().string());
        if (ext == ".ttf" || ext == ".otf") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const int fd = platform::Package::openInside(folder + "/" + name, folder);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        report.setFile("fonts/" + name, "");
        report.add(1,
                   "not a plain file inside Ressources/fonts (a link leading out of it?): the app does not "
                   "open it",
                   false);
    }
}

// Every question of an exercise file played with its own right answer, then with no answer,
// through the kind's grading.
// Questions already reported for their syntax are left out.
void checkAnswers(BaseView& view, CheckHost& host, const std::set<std::ptrdiff_t>& broken,
                  CheckReport& report) {
    for (int i = 0; i < view.GetNbQuestion(); ++i) {
        const pugi::xml_node q = view.questions()[static_cast<std::size_t>(i)];
        if (broken.count(q.offset_debug())) continue;
        for (bool answered : {true, false}) {
            const bool right = host.Play(view, i, answered) == 1;
            if (answered && !right)
                report.fault(q, "the question's own right answer does not grade right");
            else if (!answered && right && !AnswerKey::EmptyIsRight(view, i))
                report.fault(q, "an empty answer grades right");
        }
    }
}

// Whether the file could be read as an exercise file, whatever its faults.
bool checkExercise(const std::string& packagePath, const std::string& kind, const std::string& title,
                   CheckReport& report) {
    Loaded l = load(packagePath, report);
    if (!l.ok) return false;
    pugi::xml_node root = l.doc->document_element();
    if (std::string(root.name()) != "data") {
        report.fault(root, "the root element is <" + std::string(root.name()) + ">, not <data>");
        return false;
    }
    pugi::xml_node t = root.child("title");
    if (!t)
        report.fault(root, "no <title>");
    else if (title != t.text().get() && !l.wasTrimmed(t))
        report.fault(t, "the title differs from the menu's \"" + title + "\"");
    if (pugi::xml_node shuffle = root.child("QuestionAleatoire")) {
        const std::string v = platform::Unicode::toLower(BaseView::trim(shuffle.text().get()));
        if (v != "true" && v != "false")
            report.warning(shuffle, "QuestionAleatoire reads \"" + std::string(shuffle.text().get()) +
                                        "\": only true shuffles the questions");
    }
    auto questions = root.children("question");
    if (questions.begin() == questions.end()) {
        report.fault(root, "no <question>");
        return false;
    }
    if (const auto n = std::distance(questions.begin(), questions.end()); n > ContentLimits::kMaxQuestions)
        report.fault(root, std::to_string(n) + " questions, more than " +
                               std::to_string(ContentLimits::kMaxQuestions) + ": the app plays the first " +
                               std::to_string(ContentLimits::kMaxQuestions));
    // One view of the kind reads the frame and plays the questions, laid out but never drawn.
    platform::Runtime rt(1080, 1920, true);
    CheckHost host;
    auto view = ExerciseKinds::create(kind, l.doc);
    if (!view) return false;
    view->SetHost(&host);
    rt.stage().addChild(view);
    const int instructions =
        static_cast<int>(std::distance(root.children("consigne").begin(), root.children("consigne").end()));
    if (view->consignes() == BaseView::Consignes::Whole && instructions != 1)
        report.fault(root, "this kind shows the file's one <consigne>; the file has " +
                               std::to_string(instructions));
    Typography::CheckElement(t, kFrench, report);
    for (pugi::xml_node c : root.children("consigne")) {
        Typography::CheckElement(c, kFrench, report);
        KindRules::CheckInstruction(c, report);
    }
    const Typography::Kind questionText{false, !kShowsWrongForms.count(kind)};
    const bool instructionTrimmed =
        std::any_of(root.children("consigne").begin(), root.children("consigne").end(),
                    [&l](const pugi::xml_node& c) { return l.wasTrimmed(c); });
    std::set<std::ptrdiff_t> broken;
    for (pugi::xml_node q : questions) {
        const int before = report.faults();
        if (std::string why = ContentLimits::Refusal(q, kind); !why.empty()) {
            report.fault(q, why + ": the app leaves it out");
            broken.insert(q.offset_debug());
            continue;
        }
        if (view->ConsigneOf(q).empty() && !instructionTrimmed)
            report.fault(q, view->consignes() == BaseView::Consignes::Whole
                                ? "the file's instruction is empty"
                                : "the question's consigneId \"" +
                                      std::string(q.attribute("consigneId").value()) +
                                      "\" names no instruction, or an empty one");
        KindRules::Check(kind, q, report);
        if (report.faults() > before) broken.insert(q.offset_debug());
        Typography::CheckElement(q, questionText, report);
    }
    Typography::CheckApostrophes(root, report);
    checkAnswers(*view, host, broken, report);
    view->destructeur();
    return true;
}

// The menu, and each rule's exercise file in turn; the number of files read. The rules whose
// files can be read go to `screens`, for the screen check.
int checkMenu(CheckReport& report, std::vector<ScreenCheck::Rule>& screens) {
    Loaded l = load("Ressources/xml/menu.xml", report);
    if (!l.ok) return 1;
    int files = 1, theme = 0;
    struct Rule {
        std::string path, kind, title;
        int theme, index;
    };
    std::vector<Rule> rules;
    pugi::xml_node root = l.doc->document_element();
    for (pugi::xml_node th : root.children("Theme")) {
        ++theme;
        if (BaseView::trim(th.attribute("name").value()).empty() && !l.wasTrimmed(th))
            report.fault(th, "a theme without a name");
        Typography::CheckText(th.attribute("name").value(), kFrench, th, report);
        int index = -1;
        for (pugi::xml_node a : th.children("activity")) {
            ++index;
            // A rule with an attribute left out for its length is reported once, as that.
            if (l.wasTrimmed(a)) continue;
            const std::string title = a.attribute("title").value(), kind = a.attribute("classname").value(),
                              xml = a.attribute("xml").value();
            if (BaseView::trim(title).empty()) report.fault(a, "a rule without a title");
            Typography::CheckText(title, kFrench, a, report);
            if (!ExerciseKinds::isKind(kind)) {
                report.fault(a, "the class name \"" + kind + "\" names no exercise kind");
                continue;
            }
            const std::string path = "Ressources/xml/Theme" + std::to_string(theme) + "/" + xml + ".xml";
            if (xml.empty() || xml.find_first_of("/\\") != std::string::npos ||
                xml.find("..") != std::string::npos) {
                report.fault(a, "the xml value \"" + xml + "\" must name a file of the theme's folder");
                continue;
            }
            std::optional<std::string> file = platform::Package::resolve(path);
            std::error_code ec;
            if (!file || !std::filesystem::is_regular_file(*file, ec)) {
                report.fault(a, "no exercise file " + path.substr(std::string("Ressources/").size()));
                continue;
            }
            rules.push_back({path, kind, title, theme - 1, index});
        }
    }
    if (theme == 0) report.fault(root, "the menu has no <Theme>");
    for (const Rule& r : rules) {
        // A file that cannot be read gives the screens nothing to lay out.
        if (checkExercise(r.path, r.kind, r.title, report)) screens.push_back({r.theme, r.index, r.path});
        ++files;
    }
    return files;
}
} // namespace

int ContentCheck::Run(const std::string& folder, std::ostream& out, bool screens) {
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(folder) / "Ressources" / "xml", ec)) {
        out << folder << ": no Ressources/xml folder, no content to check\n";
        return 2;
    }
    const std::string previous = platform::Package::root();
    platform::Package::setRoot(folder);
    // The same shuffles every run, so that a report can be compared with the last one.
    platform::Random::seed(1);
    CheckReport report;
    checkFonts(report);
    checkSettings(report);
    checkTexts(report);
    std::vector<ScreenCheck::Rule> rules;
    int files = 2 + checkMenu(report, rules);
    if (screens && !rules.empty()) ScreenCheck::Run(rules, ScreenCheck::Sizes(), report);
    platform::Package::setRoot(previous);
    report.print(out, files);
    return report.faults() > 0 ? 1 : 0;
}

#pragma once

#include "Finger.h"
#include "TestSupport.h"
#include "com/App.h"
#include "com/Project/Views/Activite.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/text/TextField.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace testing_support {

// An exercise file of the typed-answer kind, in file order.
inline std::string fieldExercise(const std::string& questions, const std::string& extra = "") {
    return "<data><QuestionAleatoire>false</QuestionAleatoire><title><![CDATA[T1 - Essai]]></title>"
           "<consigne id=\"1\"><![CDATA[Écrivez la réponse.]]></consigne>" +
           extra + questions + "</data>";
}

inline std::string question(const std::string& text) {
    return "<question consigneId=\"1\"><![CDATA[" + text + "]]></question>";
}

// A package with the shipped texts, settings and artwork and a menu of one theme whose rules
// point at exercise files the test writes.
struct ActivityPackage {
    TempPackage pkg;
    ActivityPackage() {
        namespace fs = std::filesystem;
        fs::path shipped = fs::path(GRAMMATICA_SOURCE_DIR) / "Ressources";
        for (const char* f : {"xml/msgTxt.xml", "xml/config.xml"}) {
            std::ifstream in(shipped / f);
            std::stringstream ss;
            ss << in.rdbuf();
            pkg.write(std::string("Ressources/") + f, ss.str());
        }
        fs::copy(shipped / "art", fs::path(pkg.root()) / "Ressources" / "art", fs::copy_options::recursive);
        platform::ArtLibrary::instance().clear();
    }
    ~ActivityPackage() { platform::ArtLibrary::instance().clear(); }
    // Rules: {classname, xml} pairs of the one theme.
    void menu(const std::vector<std::pair<std::string, std::string>>& rules) {
        std::string xml = "<data><Theme name=\"Essais\" id=\"1\">";
        int i = 1;
        for (const auto& [cls, file] : rules)
            xml += "<activity title=\"T" + std::to_string(i++) + " - Règle\" classname=\"" + cls +
                   "\" xml=\"" + file + "\"/>";
        xml += "</Theme></data>";
        pkg.write("Ressources/xml/menu.xml", xml);
    }
    void exercise(const std::string& file, const std::string& content) {
        pkg.write("Ressources/xml/Theme1/" + file + ".xml", content);
    }
};

// The app started on a stage, with helpers to act as the learner does.
struct Player {
    platform::Runtime rt;
    Finger finger{rt};
    std::shared_ptr<App> app = std::make_shared<App>();
    explicit Player(double w = 1080, double h = 1920) : rt(w, h, true) {
        if (!platform::FontRegistry::installed())
            platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
        platform::PangoTextLayout::registerEngine();
        platform::Services::instance().reset();
        app->FirstLauch = false;
        rt.stage().addChild(app);
        rt.wait(1100);
    }
    ~Player() { platform::Services::instance().reset(); }

    Activite* open(int rule) {
        app->SetCurrentIdTheme(0);
        app->ChangeView("Activite", rule);
        rt.wait(100);
        return activity();
    }
    Activite* activity() const { return dynamic_cast<Activite*>(app->current().get()); }
    platform::NodePtr find(const std::string& name, std::size_t k = 1) {
        auto found = platform::ScriptDriver::findByName(rt.stage(), name);
        return found.size() >= k ? found[k - 1] : nullptr;
    }
    // A text field by name, shown or hidden; nullptr when there is none.
    platform::TextField* field(const std::string& name) {
        std::vector<platform::Node*> stack{&rt.stage()};
        while (!stack.empty()) {
            platform::Node* n = stack.back();
            stack.pop_back();
            if (n->name() == name)
                if (auto* tf = dynamic_cast<platform::TextField*>(n)) return tf;
            for (const auto& c : n->children())
                stack.push_back(c.get());
        }
        return nullptr;
    }
    bool tap(const std::string& name) {
        auto n = find(name);
        if (!n) return false;
        finger.tap(*n);
        return true;
    }
    // Types into the answer box, then validates and waits for the button's change.
    void answer(const std::string& typed) {
        tap("reponse");
        if (!typed.empty()) finger.type(typed);
        tap("btnValiderRose");
        rt.wait(900);
    }
    void next(const char* button = "btnSuiteRose") {
        tap(button);
        rt.wait(900);
    }
};

} // namespace testing_support

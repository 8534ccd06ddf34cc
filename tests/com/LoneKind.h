#pragma once

#include "com/Outils/XmlFile.h"
#include "com/Project/Check/CheckHost.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/scene/Stage.h"
#include "platform/system/Runtime.h"
#include "platform/text/TextField.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace testing_support {

// An exercise view of one kind alone on a stage, with a host that records what it calls: a
// question can be built, answered with the finger and graded without the whole app.
template <class Kind> struct LoneKind {
    platform::Runtime rt;
    CheckHost host;
    std::shared_ptr<Kind> view;

    explicit LoneKind(const std::string& xml, double ratio = 1, double w = 1080, double h = 1920)
        : rt(w, h, true) {
        if (!platform::FontRegistry::installed())
            platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
        platform::PangoTextLayout::registerEngine();
        host.ratio = ratio;
        auto doc = std::make_shared<pugi::xml_document>();
        XmlFile::parse(xml, *doc);
        view = std::make_shared<Kind>(doc);
        view->SetHost(&host);
        rt.stage().addChild(view);
    }
    // Shows a question laid out in the given width, as the activity does.
    void show(int index, double width = 1000, double height = 1500) {
        view->NextQuestion(index);
        view->Resize(width, height);
    }
    // The visible fields of the view named so, in the order they were added.
    std::vector<std::shared_ptr<platform::TextField>> fields(const std::string& name) const {
        std::vector<std::shared_ptr<platform::TextField>> out;
        for (const auto& c : view->children())
            if (c->name() == name && c->visible())
                if (auto tf = std::dynamic_pointer_cast<platform::TextField>(c)) out.push_back(tf);
        return out;
    }
    std::shared_ptr<platform::TextField> field(const std::string& name) const {
        auto all = fields(name);
        return all.empty() ? nullptr : all.front();
    }
};

} // namespace testing_support

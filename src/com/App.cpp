#include "com/App.h"

#include "com/Outils/ContentTable.h"
#include "com/Outils/LanguesManager.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Manager/ScoreManager.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/Activite.h"
#include "com/Project/Views/Menu.h"
#include "com/Project/Views/ssMenu.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/system/Services.h"
#include "platform/system/Trace.h"

#include <algorithm>

namespace {
App* rootInstance = nullptr;
}

App::App() {
    rootInstance = this;
}

App::~App() {
    if (rootInstance == this) rootInstance = nullptr;
}

void App::onRemovedFromStage() {
    // The stage outlives the root: its listeners must not call into a root that is gone (the
    // node drops them as it leaves; the subscriptions are forgotten with them).
    stageListeners_.clear();
    myTimer.reset();
}

App* App::getInstance() {
    return rootInstance;
}

double App::ComputeRatio(double stageWidth, double stageHeight) {
    // The interface is drawn for 576 x 1024 units upright and 1024 x 768 lying down. A stage of
    // other proportions takes the scale that fits both its sides: a phone taller than 16:9 gets
    // the 16:9 layout across its width with more room below, never a layout wider than itself.
    const bool landscape = stageWidth > stageHeight;
    const double ratio = landscape ? std::min(stageHeight / 768.0, stageWidth / 1024.0)
                                   : std::min(stageHeight / 1024.0, stageWidth / 576.0);
    return ratio < 1 ? 1 : ratio;
}

void App::onAddedToStage() {
    // The start-up runs once, on the first arrival on the stage.
    if (started_) return;
    started_ = true;
    init();
}

void App::init() {
    using namespace platform;
    Services::instance().setKeepAwake(true);
    stageListeners_.push_back(listenStage(events::KEY_DOWN, [this](Event& e) { Close(e); }));
    stageListeners_.push_back(
        listenStage(events::DEACTIVATE, [](Event&) { Services::instance().setVolume(0); }));
    stageListeners_.push_back(
        listenStage(events::ACTIVATE, [](Event&) { Services::instance().setVolume(1); }));
    // The stage is never scaled by the platform and its origin is its top-left corner: one
    // stage unit is one device pixel.
    stageListeners_.push_back(listenStage(events::RESIZE, [this](Event&) { resizeApp(); }));
    myTimer = std::make_unique<Timer>(1000, 1);
    myTimer->addEventListener(events::TIMER, [this](Event&) { LoadLangues(); });
    myTimer->start();
}

void App::LoadLangues() {
    // Dropping the timer inside its own handler is safe: dispatch does not touch it afterwards.
    myTimer.reset();
    platform::Stage* s = stage();
    if (!s) return;
    RatioBar = ComputeRatio(s->stageWidth(), s->stageHeight());
    // Laid out at this scale for the whole run, the screens need a rule row and its margins across
    // and a header, some content and a footer down: a desktop window keeps that much room.
    s->setMinimumSize({kMinimumWidth * RatioBar, kMinimumHeight * RatioBar});

    // The texts, the settings, the menu and the scores, each read once the one before has
    // signalled; then the first screen.
    auto loads = std::make_shared<std::vector<TableLoad>>(std::vector<TableLoad>{
        {&LanguesManager::getInstance(),
         [] { LanguesManager::getInstance().load("Ressources/xml/msgTxt.xml"); }},
        {&ConfigManager::getInstance(),
         [] { ConfigManager::getInstance().load("Ressources/xml/config.xml"); }},
        {&StructureManager::getInstance(),
         [] { StructureManager::getInstance().load("Ressources/xml/menu.xml"); }},
        {&ScoreManager::getInstance(), [] { ScoreManager::getInstance().load(); }},
    });
    LoadInTurn(loads, 0, [] {
        if (App* app = App::getInstance()) app->StartApp();
    });
}

void App::LoadInTurn(const std::shared_ptr<std::vector<TableLoad>>& loads, std::size_t i,
                     std::function<void()> done) {
    if (i == loads->size()) {
        done();
        return;
    }
    platform::EventDispatcher& table = *(*loads)[i].table;
    table.removeEventListeners(ContentTable::EVENT_LOADED);
    table.addEventListener(ContentTable::EVENT_LOADED,
                           [loads, i, done](platform::Event&) { LoadInTurn(loads, i + 1, done); });
    (*loads)[i].start();
}

void App::StartApp() {
    ChangeView("Menu");
}

void App::ChangeView(const std::string& name, int param) {
    if (Obj) {
        // Keep the old screen alive until this call ends: the request may come from one of its
        // own handlers.
        std::shared_ptr<Screen> old = Obj;
        old->destructeur();
        removeChild(old.get());
        Obj.reset();
        // The artwork's rasters of the screen left are freed: the next screen makes its own.
        platform::ArtLibrary::instance().dropCaches();
    }
    if (name == "Menu")
        Obj = std::make_shared<Menu>();
    else if (name == "ssMenu")
        Obj = std::make_shared<ssMenu>();
    else if (name == "Activite")
        Obj = std::make_shared<Activite>(param);
    else
        platform::Trace::line("[App] no screen named " + name);
    if (Obj) addChild(Obj);
}

void App::Close(platform::Event& e) {
    const auto key = static_cast<platform::Key>(e.key);
    // The phone's back key (the browser's back gesture) and the desktop's escape key go back one
    // screen, as the home buttons do, and close the about popup; they leave the app only from
    // the theme menu, or when start-up stopped before any screen. The home key always leaves.
    if (key == platform::Key::Back || key == platform::Key::Escape) {
        if (GoBack()) return;
    } else if (key != platform::Key::Home) {
        return;
    }
    platform::Services::instance().setKeepAwake(false);
    platform::Services::instance().exitApp(0);
}

bool App::GoBack() {
    if (auto* menu = dynamic_cast<Menu*>(Obj.get())) return menu->CloseOnBack();
    if (dynamic_cast<ssMenu*>(Obj.get())) {
        ChangeView("Menu");
        return true;
    }
    if (dynamic_cast<Activite*>(Obj.get())) {
        ChangeView("ssMenu");
        return true;
    }
    return false;
}

void App::resizeApp() {
    if (Obj) Obj->Resize();
}

#include "com/Project/Views/Activite.h"

#include "com/App.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Manager/StructureManager.h"
#include "platform/Stage.h"

void Activite::onAddedToStage() {
    if (_built) return;
    _built = true;
    App* app = App::getInstance();
    int theme = app ? app->GetCurrentIdTheme() : 0;
    pugi::xml_node rule = StructureManager::getInstance().GetInfoRegle(theme, _idRegle);
    McHeader = std::make_shared<Header>("Activite", rule.attribute("title").value());
    addChild(McHeader);
    Resize();
}

void Activite::Resize() {
    if (!_built || !stage()) return;
    graphics().clear();
    graphics().beginFill(0xFFFFFF);
    graphics().drawRect(0, 0, stage()->stageWidth(), stage()->stageHeight());
    graphics().endFill();
    McHeader->Resize();
}

void Activite::destructeur() {
    if (McHeader) McHeader->destructeur();
    removeChildren();
    removeAllEventListeners();
}

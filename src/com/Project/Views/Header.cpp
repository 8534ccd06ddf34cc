#include "com/Project/Views/Header.h"

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Outils/ReadableText.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Views/BarScale.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

Header::Header(std::string type, std::string param) : _Type(std::move(type)), _Param(std::move(param)) {}

std::string Header::titleSource() const {
    return hasHomeAndLogo() ? _Param : ConfigManager::getInstance().getTitle();
}

std::string Header::titleHtml(const std::string& text) const {
    return hasHomeAndLogo() ? FontManager::FormatTextPhono(text) : text;
}

void Header::onAddedToStage() {
    if (_built) return;
    _built = true;
    setTouchLayer(true);
    Ratio = App::getInstance() ? App::getInstance()->RatioBar : 1;
    _scale = Ratio;
    MargeV = MargeH = 25 * Ratio;
    auto& config = ConfigManager::getInstance();

    fd = std::make_shared<platform::Node>();
    fd->setDropShadow(platform::DropShadow{3, 90, 0x000000, 0.5, 3, 3});
    addChild(fd);

    platform::TextFormat format;
    if (_Type == "Activite") {
        format.font = FontManager::LatoRegular;
        format.size = 28;
        format.italic = true;
        format.color = 0xFFFFFF;
    } else {
        format.font = FontManager::Carbone;
        format.size = 30;
        format.color = config.getColor(_Type == "ssMenu" ? "colorTextHeader1" : "colorTextHeader2");
    }
    _tfTitle = FontManager::getInstance().getTextFieldTF(titleHtml(titleSource()), -1, -1, &format);
    fd->addChild(_tfTitle);

    if (hasHomeAndLogo()) {
        _home = std::make_shared<platform::Node>();
        _home->graphics().beginFill(config.getColor("colorHeader1"));
        _home->graphics().drawRect(0, 0, 60, 60);
        _home->addChild(platform::ArtLibrary::instance().create("btn_Home_off"));
        _home->setMouseChildren(false);
        _home->setButtonMode(true);
        _home->setName("home");
        // The home button answers as soon as the finger goes down.
        _home->addEventListener(platform::events::MOUSE_DOWN, [type = _Type](platform::Event&) {
            if (App* app = App::getInstance()) app->ChangeView(type == "Activite" ? "ssMenu" : "Menu");
        });
        fd->addChild(_home);

        McLogo = std::make_shared<platform::Node>();
        McLogo->graphics().beginFill(config.getColor("colorHeader3"));
        McLogo->graphics().drawRect(0, 0, 280, 60);
        auto logo = platform::ArtLibrary::instance().create("logoTesa");
        platform::Rect b = logo->localBounds();
        logo->setX(280 - 30 - b.right());
        logo->setY((60 - b.h) / 2 - b.y);
        McLogo->addChild(logo);
        addChild(McLogo);
    }
    Resize();
}

void Header::Resize() {
    if (!_built || !stage()) return;
    const double W = stage()->stageWidth();
    _scale = BarScale::Of(Ratio, stage());
    MargeV = MargeH = 25 * _scale;
    fd->graphics().redrawRect(0, 0, W, barHeight(), ConfigManager::getInstance().getColor("colorHeader2"));
    if (_home) _home->setScale(_scale);

    HeaderTitle::Room room;
    room.left = 70 * _scale;
    room.right = W - MargeH;
    room.barHeight = barHeight();
    room.scale = _scale;
    room.least = ReadableText::LeastSize(stage());
    _titleStep = HeaderTitle::Fit(
        *_tfTitle, titleSource(), [this](const std::string& t) { return titleHtml(t); }, room);

    if (McLogo) {
        McLogo->setScale(_scale);
        McLogo->setX(W - McLogo->width());
        McLogo->setVisible(!(_tfTitle->x() + _tfTitle->width() + McLogo->width() > W));
    }
}

void Header::destructeur() {
    removeChildren();
    removeAllEventListeners();
}

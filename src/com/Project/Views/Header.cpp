#include "com/Project/Views/Header.h"

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Project/Manager/ConfigManager.h"
#include "platform/ArtLibrary.h"
#include "platform/Events.h"
#include "platform/Stage.h"
#include "platform/Unicode.h"

Header::Header(std::string type, std::string param) : _Type(std::move(type)), _Param(std::move(param)) {}

std::string Header::titleText() const {
    if (hasHomeAndLogo()) return FontManager::FormatTextPhono(_Param);
    return ConfigManager::getInstance().getTitle();
}

void Header::onAddedToStage() {
    if (_built) return;
    _built = true;
    setTouchLayer(true);
    Ratio = App::getInstance() ? App::getInstance()->RatioBar : 1;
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
    _tfTitle = FontManager::getInstance().getTextFieldTF(titleText(), -1, -1, &format);
    _tfTitle->setScale(Ratio);
    _tfTitle->setX(70 * Ratio);
    fd->addChild(_tfTitle);

    if (hasHomeAndLogo()) {
        _home = std::make_shared<platform::Node>();
        _home->graphics().beginFill(config.getColor("colorHeader1"));
        _home->graphics().drawRect(0, 0, 60, 60);
        _home->addChild(platform::ArtLibrary::instance().create("btn_Home_off"));
        _home->setMouseChildren(false);
        _home->setButtonMode(true);
        _home->setScale(Ratio);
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
        McLogo->setScale(Ratio);
        addChild(McLogo);
    }
    Resize();
}

void Header::Resize() {
    if (!_built || !stage()) return;
    double W = stage()->stageWidth();
    fd->graphics().redrawRect(0, 0, W, 60 * Ratio, ConfigManager::getInstance().getColor("colorHeader2"));

    _tfTitle->setHtmlText(titleText());
    _tfTitle->setY((60 * Ratio - _tfTitle->height()) / 2);
    if (_tfTitle->x() + _tfTitle->width() > W) cutTitle(W);

    if (McLogo) {
        McLogo->setX(W - McLogo->width());
        McLogo->setVisible(!(_tfTitle->x() + _tfTitle->width() + McLogo->width() > W));
    }
}

void Header::cutTitle(double W) {
    // Keep the words whose following space still starts left of the right margin.
    std::u32string shown = platform::Unicode::toU32(_tfTitle->text());
    std::size_t cut = 0;
    for (;;) {
        std::size_t space = shown.find(U' ', cut + 1);
        if (space == std::u32string::npos) break;
        double left = _tfTitle->x() + _tfTitle->getCharBoundaries(static_cast<int>(space)).x * Ratio;
        if (left > W - MargeH) break;
        cut = space;
    }
    std::string source = hasHomeAndLogo() ? _Param : ConfigManager::getInstance().getTitle();
    std::u32string head = platform::Unicode::toU32(source).substr(0, cut);
    std::string shortened = platform::Unicode::toUtf8(head) + " ...";
    _tfTitle->setHtmlText(hasHomeAndLogo() ? FontManager::FormatTextPhono(shortened) : shortened);
}

void Header::destructeur() {
    removeChildren();
    removeAllEventListeners();
}

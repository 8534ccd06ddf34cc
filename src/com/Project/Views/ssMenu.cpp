#include "com/Project/Views/ssMenu.h"

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Outils/ReadableText.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Manager/ScoreManager.h"
#include "com/Project/Manager/StructureManager.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

#include <algorithm>

namespace {
constexpr double kRowW = 435, kRowH = 55, kScoreX = 365, kTextSize = 18;
}

void ssMenu::onAddedToStage() {
    if (!BuildsNow()) return;
    MargeH = MargeV = 25 * Ratio;
    App* app = App::getInstance();
    int theme = app ? app->GetCurrentIdTheme() : 0;
    auto& structure = StructureManager::getInstance();
    auto& config = ConfigManager::getInstance();

    Mc = std::make_shared<platform::Node>();
    Mc->setTouchLayer(true);
    addChild(Mc);
    McHeader = std::make_shared<Header>("ssMenu", structure.GetInfoTheme(theme).attribute("name").value());
    addChild(McHeader);

    std::string key = "colorCategorie" + std::to_string(theme + 1);
    std::uint32_t color = config.getColor(key), light = config.getColor(key + "c");
    infoRegles = structure.GetAllRegleByIdTheme(theme);
    const auto& scores = ScoreManager::getInstance().GetScoreByIdTheme(theme);
    McAllboutons = std::make_shared<platform::Node>();
    for (std::size_t i = 0; i < infoRegles.size(); ++i) {
        auto row = makeRow(static_cast<int>(i), infoRegles[i],
                           i < scores.size() ? scores[i] : ScoreManager::NO_SCORE, color, light);
        McAllboutons->addChild(row);
        TabBt.push_back(row);
    }
    setRowsActive(true);
    Mc->addChild(McAllboutons);
    // While the list scrolls, the pixels on the screen move and only what comes into view is drawn.
    McAllboutons->setScrollsInPlace(true);
    McAllboutons->setOpaqueBackground(ConfigManager::getInstance().getColor("colorBackground"));
    Resize();
}

std::shared_ptr<platform::Node> ssMenu::makeRow(int index, const pugi::xml_node& rule,
                                                const std::string& score, std::uint32_t color,
                                                std::uint32_t light) {
    auto row = std::make_shared<platform::Node>();
    auto& g = row->graphics();
    g.lineStyle(1, light);
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, kRowW, kRowH);
    g.beginFill(light);
    g.drawRect(kScoreX, 0, kRowW - kScoreX, kRowH);
    g.endFill();

    auto& fonts = FontManager::getInstance();
    platform::TextFormat titleFormat{FontManager::LatoRegular, kTextSize, color};
    auto title = fonts.getTextFieldTF(FontManager::FormatTextPhono(rule.attribute("title").value()), kScoreX,
                                      -1, &titleFormat);
    title->setY((kRowH - title->height()) / 2);
    row->addChild(title);

    platform::TextFormat scoreFormat{FontManager::LatoRegular, kTextSize, 0xFFFFFF};
    scoreFormat.align = platform::Align::Center;
    auto scoreField = fonts.getTextFieldTF(score, kRowW - kScoreX, -1, &scoreFormat);
    scoreField->setName("score");
    scoreField->setPosition(kScoreX, (kRowH - scoreField->height()) / 2);
    row->addChild(scoreField);

    row->setName(std::to_string(index));
    row->setMouseChildren(false);
    row->setButtonMode(true);
    return row;
}

void ssMenu::setRowsActive(bool on) {
    _rowListeners.clear();
    if (!on) return;
    for (std::size_t i = 0; i < TabBt.size(); ++i)
        _rowListeners.push_back(TabBt[i]->listen(
            platform::events::MOUSE_UP, [this, i](platform::Event&) { OpenRule(static_cast<int>(i)); }));
}

void ssMenu::OpenRule(int index) {
    if (App* app = App::getInstance()) app->ChangeView("Activite", index);
}

void ssMenu::Resize() {
    if (!Built() || !stage()) return;
    double W = stage()->stageWidth(), H = stage()->stageHeight();
    DetachScroll(McScrollBar);
    ScrollIsActive = false;
    setRowsActive(true);

    Mc->graphics().redrawRect(0, 0, W, H, ConfigManager::getInstance().getColor("colorBackground"));
    McHeader->Resize();
    double headerH = McHeader->barHeight();
    McAllboutons->setY(headerH);

    McAllboutons->graphics().clear();
    if (TabBt.empty()) return;
    // A row is drawn at the interface scale, larger where that would show its texts under the
    // least readable size.
    const double rowScale = ReadableText::Scale(Ratio, kTextSize, ReadableText::LeastSize(stage()));
    for (auto& row : TabBt)
        row->setScale(rowScale);
    double w = TabBt[0]->width(), h = TabBt[0]->height();
    int n = static_cast<int>(TabBt.size());
    int columns = std::max(1, static_cast<int>(W / (w + MargeH)));
    int rows = (n + columns - 1) / columns;
    double gridH = h * rows + (rows - 1) * MargeV;
    double gridW = w * columns + (columns - 1) * MargeH;
    double top = std::max((H - headerH - gridH) / 2, 30 * Ratio);
    double left = (W - gridW) / 2;
    for (int i = 0; i < n; ++i)
        TabBt[static_cast<std::size_t>(i)]->setPosition(left + (w + MargeH) * (i % columns),
                                                        top + (i / columns) * (h + MargeV));
    double lastBottom = TabBt.back()->getBounds(McAllboutons.get()).bottom();
    McAllboutons->graphics().beginFill(0xFFFFFF, 0.1);
    McAllboutons->graphics().drawRect(0, 0, W, lastBottom + 30);
    McAllboutons->graphics().endFill();

    if (McAllboutons->y() + lastBottom > H) {
        McScrollBar = AttachScroll(
            McAllboutons, shared_from_this(), platform::Rect{0, headerH, W, H - headerH},
            [this] {
                if (ScrollIsActive) return;
                ScrollIsActive = true;
                setRowsActive(false);
            },
            [this] {
                ScrollIsActive = false;
                setRowsActive(true);
            });
    }
}

void ssMenu::destructeur() {
    DetachScroll(McScrollBar);
    if (McHeader) McHeader->destructeur();
    setRowsActive(false);
    TabBt.clear();
    removeChildren();
    removeAllEventListeners();
}

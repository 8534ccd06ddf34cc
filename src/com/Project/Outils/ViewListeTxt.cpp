#include "com/Project/Outils/ViewListeTxt.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/ClassActivite/BaseView.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Events.h"

#include <algorithm>
#include <charconv>

ViewListeTxt::Token ViewListeTxt::Token::Split(const std::string& token) {
    Token t;
    std::size_t first = token.find('#');
    if (first == std::string::npos) {
        t.before = token;
        return t;
    }
    t.before = token.substr(0, first);
    std::size_t second = token.find('#', first + 1);
    if (second == std::string::npos) {
        t.juste = token.substr(first + 1);
        return t;
    }
    t.juste = token.substr(first + 1, second - first - 1);
    t.after = token.substr(second + 1);
    return t;
}

namespace {
int wholeNumber(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}
} // namespace

ViewListeTxt::ViewListeTxt(const Owner& owner, const std::string& token, const platform::TextFormat& format)
    : _textFormat(format) {
    auto& fonts = FontManager::getInstance();
    const Token parts = Token::Split(token);
    TxtAvant = parts.before;
    TxtApres = parts.after + " ";
    _Juste = parts.juste;
    // The right reply's id read as the grading reads it, so that the list shows that reply's group.
    _list = owner.GetGroupById(BaseView::ReadId(_Juste.c_str()));
    const double S = _textFormat.size.value_or(12);
    _textFormat.align = platform::Align::Center;

    if (!TxtAvant.empty()) {
        auto before = fonts.getTextFieldTF(TxtAvant, -1, -1, &_textFormat);
        before->setName("avant");
        addChild(before);
        DeltaX = before->width();
    }
    McListe = std::make_shared<platform::Node>();
    McListe->setName("liste");
    McListe->setX(DeltaX);
    addChild(McListe);

    // The widest choice sets the width of the box and of every row.
    std::vector<std::shared_ptr<platform::TextField>> texts;
    double W = 10;
    for (const Choice& c : _list) {
        auto tf = fonts.getTextFieldTF(c.value, -1, S + 10, &_textFormat, false);
        tf->setSelectable(false);
        tf->setMouseEnabled(false);
        W = std::max(W, tf->textWidth());
        texts.push_back(tf);
    }
    W += 10;
    const double H = S + 10, rowH = S + 20, rowW = W + 45;

    _spContains_open->setName("ouverte");
    for (std::size_t i = 0; i < _list.size(); ++i) {
        auto row = std::make_shared<platform::Node>();
        row->setName(std::to_string(_list[i].id));
        row->graphics().beginFill(i % 2 == 0 ? _colorBackground2 : _colorBackground1);
        row->graphics().drawRect(0, 0, rowW, rowH);
        row->graphics().endFill();
        auto& tf = texts[i];
        tf->setAutoSize(platform::AutoSize::None);
        tf->setWidth(rowW);
        tf->setY(5);
        row->addChild(tf);
        row->setY(H + rowH * static_cast<double>(i));
        TabLine.push_back(row);
    }

    _spArrow_off = platform::ArtLibrary::instance().create("arrowListChoix_off");
    _spArrow_on = platform::ArtLibrary::instance().create("arrowListChoix_on");
    const platform::Rect arrow = _spArrow_off->getBounds(_spArrow_off.get());
    const double boxW = W + arrow.w + 15;
    for (auto& a : {_spArrow_off, _spArrow_on})
        a->setPosition(W + 10 - arrow.x, (H - arrow.h) / 2 - arrow.y);

    _spContains_close->setName("fermee");
    _spContains_close->graphics().beginFill(_colorBackground1);
    _spContains_close->graphics().drawRect(0, 0, boxW, H);
    _spContains_close->graphics().endFill();
    _spContains_close->addChild(_spArrow_off);

    _spContains_open->graphics().beginFill(_colorBackground1);
    _spContains_open->graphics().drawRect(0, 0, boxW, H + rowH * static_cast<double>(_list.size()));
    _spContains_open->graphics().endFill();
    _spContains_open->addChild(_spArrow_on);
    for (auto& row : TabLine)
        _spContains_open->addChild(row);
    _spContains_open->setVisible(false);

    _tfResponse = fonts.getTextFieldTF("---", -1, H, &_textFormat, false);
    _tfResponse->setName("choix");
    _tfResponse->setAutoSize(platform::AutoSize::None);
    _tfResponse->setWidth(W + 15);
    _tfResponse->setHeight(H);
    _tfResponse->setSelectable(false);
    _tfResponse->setMouseEnabled(false);

    // Both boxes stay in the list and only one shows: the box under a finger never leaves the
    // stage while it is pressed, so a press that opens the list can go on to a row.
    McListe->addChild(_spContains_close);
    McListe->addChild(_spContains_open);
    McListe->addChild(_tfResponse);
    refreshBackground();

    _textFormat.align = platform::Align::Left;
    auto after = fonts.getTextFieldTF(TxtApres, -1, -1, &_textFormat, false);
    after->setName("apres");
    after->setX(DeltaX + McListe->width()); // right after the closed list and its frame
    addChild(after);

    _pressClosed.On(platform::events::MOUSE_DOWN, [this](platform::Event&) { open(); });
    _pressOpen.On(platform::events::MOUSE_DOWN, [this](platform::Event& e) {
        if (!RowOf(e.target)) close();
    });
    _pressOpen.On(platform::events::MOUSE_UP, [this](platform::Event& e) {
        if (auto row = RowOf(e.target)) Choose(*row);
    });
}

void ViewListeTxt::Active() {
    _pressClosed.Active();
    _pressOpen.Active();
    // Each row of the open list shows the hand and is a control of its own, which the keyboard
    // can reach; the open box around them is pressed only to close it.
    _spContains_open->setButtonMode(false);
    for (const auto& row : TabLine)
        row->setButtonMode(true);
}

void ViewListeTxt::UnActive() {
    _pressClosed.UnActive();
    _pressOpen.UnActive();
    for (const auto& row : TabLine)
        row->setButtonMode(false);
}

void ViewListeTxt::Show(const std::shared_ptr<platform::Node>& box) {
    _spContains_close->setVisible(box == _spContains_close);
    _spContains_open->setVisible(box == _spContains_open);
    McListe->addChild(_tfResponse); // back on top
    refreshBackground();
}

void ViewListeTxt::open() {
    _open = true;
    Show(_spContains_open);
    dispatchEvent(EVENT_OPEN);
}

void ViewListeTxt::close() {
    _open = false;
    Show(_spContains_close);
}

std::shared_ptr<platform::Node> ViewListeTxt::RowOf(const platform::Node* target) const {
    for (const platform::Node* n = target; n; n = n->parent())
        for (const auto& row : TabLine)
            if (row.get() == n) return row;
    return nullptr;
}

void ViewListeTxt::Choose(const platform::Node& row) {
    _idSelected = wholeNumber(row.name());
    for (std::size_t i = 0; i < TabLine.size(); ++i)
        if (TabLine[i].get() == &row) _tfResponse->setText(_list[i].value);
    close();
}

void ViewListeTxt::Select(int id) {
    for (const auto& row : TabLine)
        if (row->name() == std::to_string(id)) {
            Choose(*row);
            return;
        }
}

void ViewListeTxt::SetColor(std::uint32_t rgb) {
    _tfResponse->setTextFormat(platform::TextFormat{.color = rgb});
    _tfResponse->setDefaultTextFormat(platform::TextFormat{.color = rgb});
    _textFormat.color = rgb;
}

void ViewListeTxt::refreshBackground() {
    const auto& box = _open ? _spContains_open : _spContains_close;
    platform::Rect b = box->getBounds(McListe.get());
    auto& g = McListe->graphics();
    g.clear();
    g.lineStyle(2, 0xCCCCCC);
    g.beginFill(0xFFFFFF);
    g.drawRect(b.x - 1, b.y - 1, b.w + 2, b.h + 2);
    g.endFill();
}

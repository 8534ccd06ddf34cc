#include "com/Project/Views/ClassActivite/ViewField.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/Activite.h"
#include "platform/Stage.h"

namespace {
const std::string kEnDash = "\u2013";
const std::string kAlternative = "\u00A4";
const std::string kJoin = "\u00A0/ ";

platform::TextFormat exerciseText(std::uint32_t color = 0x335A71) {
    platform::TextFormat f{"SegoeUI", 28, color};
    return f;
}

std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + sep.size();
    }
    return out;
}

// "[a¤b]" gives its alternatives; any other text is the one answer.
std::vector<std::string> alternatives(const std::string& piece) {
    if (piece.empty() || piece[0] != '[') return {piece};
    std::string inner = piece.size() >= 2 ? piece.substr(1, piece.size() - 2) : std::string();
    return split(inner, kAlternative);
}

std::string join(const std::vector<std::string>& parts, const std::string& before) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? kJoin : "") + before + parts[i];
    return out;
}
} // namespace

ViewField::Question ViewField::Parse(const std::string& text) {
    Question q;
    q.pieces = split(text, "#");
    if (!q.pieces.empty() && q.pieces.front().empty()) q.pieces.erase(q.pieces.begin());
    if (text.empty()) q.pieces.clear();
    switch (q.form()) {
    case 1:
        q.answers = {q.pieces[0]};
        q.display = q.pieces[0];
        break;
    case 2:
    case 3: {
        // Every en dash after the first character starts a new line.
        const std::string& p = q.pieces[0];
        for (std::size_t i = 0; i < p.size();) {
            if (i > 0 && p.compare(i, kEnDash.size(), kEnDash) == 0) q.prompt += "<br>";
            std::size_t n = p.compare(i, kEnDash.size(), kEnDash) == 0 ? kEnDash.size() : 1;
            q.prompt += p.substr(i, n);
            i += n;
        }
        q.answers = alternatives(q.pieces.back());
        if (q.form() == 3) q.prefix = q.pieces[1];
        q.display = join(q.answers, q.prefix);
        break;
    }
    default:
        break;
    }
    return q;
}

bool ViewField::IsRight(const Question& q, const std::string& typed) {
    if (!q.playable()) return false;
    std::string given = q.form() == 3 ? trim(typed) : typed;
    for (const auto& a : q.answers)
        if (given == a) return true;
    return false;
}

ViewField::ViewField(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::ByIdentifier) {}

void ViewField::clear() {
    removeChildren();
    TabElt.clear();
    TabRep.clear();
    TabEltCor.clear();
    _prompt.reset();
    _prefix.reset();
    _box.reset();
    Smiley.reset();
    spConsigne.reset();
}

void ViewField::NextQuestion(int index) {
    clear();
    if (index < 0 || index >= static_cast<int>(TabQuestion.size())) return;
    const pugi::xml_node& question = TabQuestion[static_cast<std::size_t>(index)];
    spConsigne = GetConsigne(Activite::FormatTextPhono(ConsigneOf(question)));
    spConsigne->setScale(Ratio);
    addChild(spConsigne);

    _question = Parse(question.text().get());
    TabEltQuestion = _question.pieces;
    RepJuste = _question.display;
    auto& fonts = FontManager::getInstance();
    platform::TextFormat text = exerciseText();
    if (_question.form() >= 2) {
        _prompt = fonts.getTextFieldTF(_question.prompt, 1000, -1, &text);
        _prompt->setName("prompt");
        _prompt->setScale(Ratio);
        addChild(_prompt);
        TabElt.push_back(_prompt);
    }
    if (_question.form() == 3) {
        _prefix = fonts.getTextFieldTF(_question.prefix, -1, -1, &text);
        _prefix->setName("prefix");
        _prefix->setScale(Ratio);
        addChild(_prefix);
        TabElt.push_back(_prefix);
    }
    if (_question.playable()) {
        _box = fonts.getTextFieldInput("", 300, -1, &text);
        _box->setName("reponse");
        _box->setBorder(true);
        _box->setBorderColor(0x335A71);
        _box->setWordWrap(true);
        _box->setMultiline(false);
        _box->setMaxChars(0);
        _box->setScale(Ratio);
        addChild(_box);
        TabRep.push_back(_box);
    }
    Resize(largeurMax, hauteurMax);
    if (Activite* a = host()) a->UpadteScroll();
}

void ViewField::ShowCorrection() {
    bool right = false;
    if (_box) {
        _box->setMouseEnabled(false);
        // The graded answer can no longer be edited: the keyboard goes with the focus.
        if (stage() && stage()->focus() == _box) stage()->setFocus(nullptr);
        right = IsRight(_question, _box->text());
    }
    Smiley = AddSmiley(right ? 1 : 0);
    if (Activite* a = host()) a->updateScore(right ? 1 : 0, right ? 1 : 0);
    if (!right && _box) {
        platform::TextFormat red;
        red.color = 0xFF0000;
        _box->setTextFormat(red);
        _box->setDefaultTextFormat(exerciseText(0xFF0000));
    }
    Smiley->setScale(Ratio);
    addChild(Smiley);
    platform::TextFormat green = exerciseText(0x94C11A);
    green.align = platform::Align::Center;
    auto correction = FontManager::getInstance().getTextFieldTF(RepJuste, 1000, -1, &green);
    correction->setName("correction");
    correction->setScale(Ratio);
    addChild(correction);
    TabEltCor = {correction};
    Resize(largeurMax, hauteurMax);
    if (Activite* a = host()) a->UpadteScroll();
}

void ViewField::ShowResume() {
    clear();
    TxtResume();
    Resize(largeurMax, hauteurMax);
    if (Activite* a = host()) a->UpadteScroll();
}

void ViewField::ScrollActif() {
    for (auto& box : TabRep)
        box->setMouseEnabled(false);
}

void ViewField::ScrollInActif() {
    Activite* a = host();
    if (!a || a->Phase != "Question") return;
    for (auto& box : TabRep)
        box->setMouseEnabled(true);
}

void ViewField::Resize(double width, double height) {
    largeurMax = width;
    hauteurMax = height;
    posY = static_cast<int>(MargeV);
    const double indent = 30 * Ratio;
    double textWidth = 0;
    if (spConsigne) {
        auto field = std::static_pointer_cast<platform::TextField>(spConsigne->childByName("consigne"));
        if (field) {
            field->setWidth(std::max(0.0, width / Ratio - 30));
            textWidth = field->width() * Ratio;
        }
        spConsigne->setPosition(0, posY);
        posY += static_cast<int>(spConsigne->height() + MargeV);
    }
    if (_prompt) {
        _prompt->setWidth(textWidth);
        _prompt->setPosition(indent, posY);
        posY += static_cast<int>(_prompt->height() + (_prefix ? 0 : MargeV));
    }
    if (_box) {
        if (_prefix) {
            _prefix->setPosition(indent, posY);
            double x = _prefix->x() + _prefix->width();
            _box->setPosition(x, posY);
            _box->setWidth(std::max(0.0, width - x));
        } else {
            _box->setPosition(indent, posY);
            _box->setWidth(textWidth);
        }
        posY += static_cast<int>(_box->height() + 2 * MargeV);
    }
    double W = stageWidth();
    if (Smiley) {
        Smiley->setPosition(W / 2, posY + Smiley->height() / 2);
        posY += static_cast<int>(Smiley->height() + 2 * MargeV);
    }
    for (auto& correction : TabEltCor) {
        correction->setWidth(std::max(0.0, W - 2 * MargeV));
        correction->setPosition((W - correction->width()) / 2, posY);
    }
    LayoutResume();
    double bottom = 0;
    if (!children().empty()) bottom = children().back()->getBounds(this).bottom();
    DrawBackdrop(bottom + 3 * MargeV);
}

void ViewField::destructeur() {
    clear();
    BaseView::destructeur();
}

#include "com/Project/Views/ClassActivite/ViewField.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Check/ContentLimits.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/LetterMarks.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/TypedAnswer.h"
#include "platform/scene/Stage.h"

namespace {
const std::string& kEnDash = SentenceText::kEnDash;

// "[a¤b]" gives its alternatives; any other text is the one answer.
std::vector<std::string> alternatives(const std::string& piece) {
    if (piece.empty() || piece[0] != '[') return {piece};
    return TypedAnswer::Alternatives(piece.size() >= 2 ? piece.substr(1, piece.size() - 2) : std::string());
}
} // namespace

ViewField::Question ViewField::Parse(const std::string& text) {
    Question q;
    q.pieces = SentenceText::Split(text, "#");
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
        q.display = TypedAnswer::Shown(q.answers, q.prefix);
        break;
    }
    default:
        break;
    }
    return q;
}

bool ViewField::IsRight(const Question& q, const std::string& typed) {
    return q.playable() && TypedAnswer::IsRight(q.answers, typed);
}

ViewField::ViewField(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::ByIdentifier) {
    correctionPlacement = CorrectionPlacement::CentredOnStage;
}

std::optional<std::vector<std::string>> ViewField::TypedAnswersOf(const platform::Node* box) const {
    if (!_box) return std::nullopt;
    return TypedAnswer::AnswersOf(box, {_box}, {_question.answers});
}

void ViewField::ClearQuestion() {
    _prompt.reset();
    _prefix.reset();
    _box.reset();
}

void ViewField::BuildQuestion(const pugi::xml_node& question) {
    _question = Parse(question.text().get());
    RepJuste = _question.display;
    auto& fonts = FontManager::getInstance();
    platform::TextFormat text = ExerciseStyle::Text();
    if (_question.form() >= 2) {
        _prompt = fonts.getTextFieldTF(_question.prompt, 1000, -1, &text);
        _prompt->setName("prompt");
        _prompt->setScale(Ratio);
        addChild(_prompt);
    }
    if (_question.form() == 3) {
        _prefix = fonts.getTextFieldTF(_question.prefix, -1, -1, &text);
        _prefix->setName("prefix");
        _prefix->setScale(Ratio);
        addChild(_prefix);
    }
    if (!_question.playable()) return;
    _box = fonts.getTextFieldInput("", 300, -1, &text);
    _box->setName("reponse");
    _box->setBorder(true);
    _box->setBorderColor(ExerciseStyle::kTextColor);
    _box->setWordWrap(true);
    _box->setMultiline(false);
    // No answer is longer than its question: a paste of more is cut there.
    _box->setMaxChars(static_cast<int>(ContentLimits::kMaxQuestionChars));
    _box->setScale(Ratio);
    addChild(_box);
    AddInputControl(_box);
}

int ViewField::Grade() {
    // A question that cannot be played has no box, and nothing is right.
    return _box ? TypedAnswer::GradeAll(stage(), {_box}, {_question.answers}) : 0;
}

void ViewField::BuildCorrection() {
    AddCorrectionText(RepJuste);
}

void ViewField::LayoutQuestion() {
    // Prompt and box start at the instruction text's indent and are as wide as that text.
    const double indent = 30 * Ratio, textWidth = ConsigneTextWidth();
    if (_prompt) {
        _prompt->setWidth(textWidth);
        _prompt->setPosition(indent, posY);
        AddToPosY(_prompt->height() + (_prefix ? 0 : MargeV));
    }
    if (!_box) return;
    if (_prefix) {
        _prefix->setPosition(indent, posY);
        double x = _prefix->x() + _prefix->width();
        _box->setPosition(x, posY);
        _box->setWidth(std::max(0.0, largeurMax - x));
    } else {
        _box->setPosition(indent, posY);
        _box->setWidth(textWidth);
    }
    // A new width wraps a marked answer elsewhere: its marks follow its letters.
    LetterMarks::Refit(*_box);
    AddToPosY(_box->height() + 2 * MargeV);
}

bool ViewField::GiveRightAnswer(int index) {
    // The first accepted answer, typed in the answer box.
    const Question q = Parse(questions()[static_cast<std::size_t>(index)].text().get());
    if (_box) TypedAnswer::TypeFirst({_box}, {q.answers});
    return true;
}

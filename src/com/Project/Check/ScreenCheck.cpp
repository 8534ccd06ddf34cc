#include "com/Project/Check/ScreenCheck.h"

#include "com/App.h"
#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Check/ScreenFindings.h"
#include "com/Project/Views/Activite.h"
#include "com/Project/Views/Footer.h"
#include "com/Project/Views/Header.h"
#include "lib/ui/scroll/mobile/ScrollController.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TouchTargets.h"
#include "platform/system/Package.h"
#include "platform/system/Runtime.h"
#include "platform/system/Services.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

using platform::Node;
using platform::Rect;

namespace {

// Rounding of the layout's fractions: an edge this close to its limit is on it.
constexpr double kSlack = 1;

bool showing(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

// What the learner reads on a node: its own text, or the first text inside it.
std::string shownText(const Node& n) {
    if (const auto* f = dynamic_cast<const platform::TextField*>(&n)) return f->text();
    for (const auto& c : n.children())
        if (std::string t = shownText(*c); !t.empty()) return t;
    return {};
}

std::string describe(const Node& n) {
    // One line of it, short enough to read in a report.
    std::u32string line = platform::Unicode::toU32(shownText(n));
    line = line.substr(0, line.find_first_of(U"\n\r\u2028"));
    if (line.size() > 40) line = line.substr(0, 39) + U"\u2026";
    const std::string text = platform::Unicode::toUtf8(line);
    std::string name = n.name().empty() ? n.className() : n.name();
    return text.empty() ? "\"" + name + "\"" : "\"" + name + "\" (\"" + text + "\")";
}

// The controls and the words shown by the view: the controls whole, the words of everything
// else, each once.
void collect(const Node& n, std::vector<const Node*>& controls, std::vector<const Node*>& words) {
    if (!n.visible()) return;
    if (n.isControl()) {
        controls.push_back(&n);
        return;
    }
    if (const auto* f = dynamic_cast<const platform::TextField*>(&n); f && !BaseView::trim(f->text()).empty())
        words.push_back(&n);
    for (const auto& c : n.children())
        collect(*c, controls, words);
}

// Where the screen leaves the content clear, for a box on the stage: below the header, above the
// footer and, where the box meets the command button across, above the button.
struct Clear {
    double top = 0;
    double footerTop = 0;
    Rect button;
    double bottomFor(const Rect& b) const {
        const bool underButton = b.right() > button.x && b.x < button.right();
        return underButton ? std::min(footerTop, button.y) : footerTop;
    }
    const char* coverFor(const Rect& b) const {
        const bool underButton = b.right() > button.x && b.x < button.right() && button.y < footerTop;
        return underButton ? "the command button" : "the footer";
    }
};

const Node* findClass(const Node& n, const std::string& cls) {
    if (n.className() == cls) return &n;
    for (const auto& c : n.children())
        if (const Node* f = findClass(*c, cls)) return f;
    return nullptr;
}

class Walk {
  public:
    Walk(platform::Runtime& rt, Activite& act, ScreenFindings& out) : _rt(rt), _act(act), _out(out) {}

    void Question() {
        BaseView& view = *_act.view();
        Clear clear = ClearArea();
        // At its start, before the learner scrolls anything.
        if (auto box = view.FirstControlBox()) {
            const Rect b = OnStage(view, *box);
            if (b.y < clear.top - kSlack || b.bottom() > clear.bottomFor(b) + kSlack || b.x < -kSlack ||
                b.right() > _rt.stage().stageWidth() + kSlack)
                _out.Add(ScreenFindings::FirstControl,
                         "its first control is off the screen when it starts (it stands from y " +
                             std::to_string(static_cast<int>(b.y)) + " to " +
                             std::to_string(static_cast<int>(b.bottom())) +
                             ", the screen shows the content from " +
                             std::to_string(static_cast<int>(clear.top)) + " to " +
                             std::to_string(static_cast<int>(clear.bottomFor(b))) + ")");
        }
        Look("in the question", true);
        AnswerKey::GiveRight(view, _act.GetIdCurrentQuestion());
        _rt.frame();
        Look("answered", true);
    }

    void Correction() {
        _act.ShowCorrection();
        _rt.wait(500);
        Look("in the correction", false);
    }

  private:
    Rect OnStage(const Node& space, const Rect& r) const {
        const platform::Point a = space.localToGlobal({r.x, r.y});
        const platform::Point z = space.localToGlobal({r.right(), r.bottom()});
        return Rect{a.x, a.y, z.x - a.x, z.y - a.y};
    }

    Clear ClearArea() const {
        Clear c;
        const double H = _rt.stage().stageHeight();
        c.top = _act.header() ? _act.header()->barHeight() : 0;
        c.footerTop = H - (_act.footer() ? _act.footer()->barHeight() : 0);
        c.button = Rect{0, c.footerTop, 0, 0};
        if (_act.footer())
            if (const Node* b = findClass(*_act.footer(), "ViewBtCmd"); b && showing(*b))
                c.button = b->getBounds(nullptr);
        return c;
    }

    // The view as it stands: what passes its edges, and what stays covered wherever the content
    // is scrolled.
    void Look(const std::string& when, bool question) {
        BaseView& view = *_act.view();
        std::vector<const Node*> controls, words;
        for (const auto& c : view.children())
            collect(*c, controls, words);
        for (const std::string& what : ScreenCheck::PastTheEdges(view))
            _out.Add(ScreenFindings::Edge, what + " " + when);

        // Each box at both ends of the scrolling: a box is clear when some place between them
        // shows it whole between the bars.
        ScrollController* sc = _act.scrollController();
        std::vector<const Node*> boxes;
        if (question) {
            boxes = controls;
        } else {
            for (const auto& c : view.children())
                if (c->visible() && (c->name() == "correction" || c->className() == "Artwork"))
                    boxes.push_back(c.get());
        }
        std::vector<Rect> atTop;
        if (sc) sc->scrollToTop(false);
        for (const Node* b : boxes)
            atTop.push_back(b->getBounds(nullptr));
        if (question) TouchAreas(view, when);
        if (sc) sc->scrollToBottom(false);
        if (question) TouchAreas(view, when);
        const Clear clear = ClearArea();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Rect top = atTop[i], end = boxes[i]->getBounds(nullptr);
            const double range = top.y - end.y; // how far the content scrolls
            const double bottom = clear.bottomFor(top);
            // The scroll s in [0, range] shows the box at top.y - s: clear when top.y - s >= the
            // header's bottom and its bottom - s <= the cover's top.
            const double lo = std::max(0.0, top.bottom() - bottom), hi = std::min(range, top.y - clear.top);
            if (lo <= hi + kSlack) continue;
            const std::string what =
                question ? "the control " + describe(*boxes[i])
                         : (boxes[i]->className() == "Artwork" ? std::string("the smiley")
                                                               : std::string("the correction"));
            // Short of scrolling far enough, the cover at the bottom hides it; otherwise the box is
            // taller than what shows between the bars.
            if (lo > range + kSlack)
                _out.Add(ScreenFindings::Covered, std::string(clear.coverFor(top)) + " covers " + what + " " +
                                                      when + " wherever the content is scrolled");
            else
                _out.Add(ScreenFindings::Covered,
                         what + " " + when + " is taller than what the screen shows between the bars");
        }
        if (sc) sc->scrollToTop(false);
    }

    // The touch areas of the view's controls that show whole, at the place the content stands.
    void TouchAreas(const BaseView& view, const std::string& when) {
        platform::Stage& stage = _rt.stage();
        const double least = stage.cssPx(platform::TouchTargets::kLeastCss);
        for (const auto& c : platform::TouchTargets::list(stage)) {
            if (!view.contains(c.node.get()) || _small.count(c.node.get())) continue;
            const Rect whole = c.node->getBounds(nullptr);
            if (c.visible.w < whole.w - kSlack || c.visible.h < whole.h - kSlack) continue;
            if (c.touch.w >= least - kSlack && c.touch.h >= least - kSlack) continue;
            _small.insert(c.node.get());
            char size[64];
            std::snprintf(size, sizeof size, "%.0f x %.0f", c.touch.w / stage.pixelRatio(),
                          c.touch.h / stage.pixelRatio());
            _out.Add(ScreenFindings::SmallTouch, "the touch area of the control " + describe(*c.node) + " " +
                                                     when + " is " + size + " CSS px, under 24 x 24");
        }
    }

    platform::Runtime& _rt;
    Activite& _act;
    ScreenFindings& _out;
    // The controls whose small touch area is reported already.
    std::set<const Node*> _small;
};

} // namespace

std::vector<std::string> ScreenCheck::PastTheEdges(const BaseView& view) {
    std::vector<const Node*> controls, words;
    for (const auto& c : view.children())
        collect(*c, controls, words);
    std::vector<std::string> out;
    auto edge = [&](const Node& n, const char* what) {
        const Rect b = n.getBounds(&view);
        if (b.right() <= view.AvailableWidth() + kSlack && b.x >= -kSlack) return;
        out.push_back(std::string(what) + " " + describe(n) + " stands past the " +
                      (b.x < -kSlack ? "left" : "right") + " edge of the view");
    };
    for (const Node* w : words)
        edge(*w, "the word");
    for (const Node* c : controls)
        edge(*c, "the control");
    return out;
}

const std::vector<ScreenCheck::Size>& ScreenCheck::Sizes() {
    // Phones of today upright and turned, a tablet, and the least window of the desktop; each
    // with the pixel ratio its browser reports.
    static const std::vector<Size> sizes = {
        {720, 1600, 2},
        {1600, 720, 2},
        {1080, 1920, 3},
        {1920, 1080, 3},
        {1080, 2400, 2.625},
        {2400, 1080, 2.625},
        {1170, 2532, 3},
        {2532, 1170, 3},
        {1440, 3200, 3.5},
        {3200, 1440, 3.5},
        {1536, 2048, 2},
        {2048, 1536, 2},
        {static_cast<int>(App::kMinimumWidth), static_cast<int>(App::kMinimumHeight), 1},
    };
    return sizes;
}

void ScreenCheck::Run(const std::vector<Rule>& rules, const std::vector<Size>& sizes, CheckReport& report) {
    ScreenFindings findings;
    for (const Size& size : sizes) {
        platform::Runtime rt(size.width, size.height, true);
        rt.stage().setPixelRatio(size.pixelRatio);
        auto app = std::make_shared<App>();
        app->FirstLauch = false;
        rt.stage().addChild(app);
        rt.wait(1100);
        for (const Rule& r : rules) {
            app->SetCurrentIdTheme(r.theme);
            app->ChangeView("Activite", r.index);
            rt.wait(100);
            auto* act = dynamic_cast<Activite*>(app->current().get());
            if (!act || !act->view()) continue;
            BaseView& view = *act->view();
            for (int q = 0; q < view.GetNbQuestion(); ++q) {
                if (q > 0) act->NextQuestion();
                rt.frame();
                findings.Start(r.path,
                               view.questions()[static_cast<std::size_t>(act->GetIdCurrentQuestion())],
                               size.width, size.height);
                Walk walk(rt, *act, findings);
                walk.Question();
                walk.Correction();
            }
        }
        app->ChangeView("");
        rt.stage().removeChild(app.get());
        platform::Services::instance().reset();
    }
    findings.Report(report);
}

#pragma once

#include "platform/drawing/Artwork.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"

#include <memory>
#include <string>

// The body of the about popup: the presentation of the app, a text that wraps at the body's
// width at a readable size, and under it the artwork of the two companion booklets, whose
// pictures open the booklets' pages in the browser. On a stage too low for the text and the
// booklets one under the other, the booklets can stand beside the text.
class PopupBody : public platform::Node {
  public:
    // The web pages of the two companion booklets: the booklet of the same levels, and the one of
    // the next levels.
    struct Settings {
        static constexpr const char* URL_LIVRET_1 = "https://grammatica.example/livret-a1-a2";
        static constexpr const char* URL_LIVRET_2 = "https://grammatica.example/livret-a2-b1";
    };
    // The size of the presentation text and of the booklets' labels in their own units, and the
    // width of the booklets' artwork.
    static constexpr double kTextSize = 18, kLabelSize = 20, kBookletsWidth = 520;

    // The scales of the parts: the panel's (its margins), the text's and the booklets'.
    struct Scales {
        double panel = 1;
        double text = 1;
        double booklets = 1;
    };

    PopupBody();
    std::string className() const override { return "PopupBody"; }

    // Lays the body out `width` wide, the booklets under the text or beside it.
    void Layout(double width, const Scales& scales, bool beside);
    double Height() const { return _height; }
    // Whether the booklets' pictures open their pages when the finger is lifted on them; not while
    // the body is being scrolled.
    void SetLinksActive(bool on) { _linksActive = on; }

    const std::shared_ptr<platform::TextField>& presentation() const { return _tfPresentation; }
    const std::shared_ptr<platform::Artwork>& booklets() const { return McLivres; }

  private:
    std::shared_ptr<platform::Node> LinkButton(const char* part, const char* url);

    std::shared_ptr<platform::TextField> _tfPresentation;
    std::shared_ptr<platform::Artwork> McLivres;
    double _height = 0;
    bool _linksActive = true;
};

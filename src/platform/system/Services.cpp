#include "platform/system/Services.h"

#include "platform/system/Trace.h"

namespace platform {

Services& Services::instance() {
    static Services s;
    return s;
}

void Services::setKeepAwake(bool on) {
    keepAwake_ = on;
    if (backend_) backend_->keepAwake(on);
}

void Services::exitApp(int code) {
    if (exitCode_) return;
    exitCode_ = code;
    if (backend_) backend_->exitApp(code);
}

void Services::openUrl(const std::string& url) {
    // Only web addresses leave the app; anything else could start a local program.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Trace::line("[Services] refused to open a non-web address: " + url);
        return;
    }
    openedUrls_.push_back(url);
    if (backend_) backend_->openUrl(url);
}

void Services::setTextInput(bool on, const TextInputHints& hints) {
    // Focus going from one box to another with other hints asks again.
    if (on == textInput_ && (!on || hints == textInputHints_)) return;
    textInput_ = on;
    if (on) textInputHints_ = hints;
    if (backend_) backend_->textInput(on, hints);
}

void Services::reset() {
    keepAwake_ = false;
    exitCode_.reset();
    volume_ = 1;
    openedUrls_.clear();
    textInput_ = false;
    textInputHints_ = {};
}

} // namespace platform

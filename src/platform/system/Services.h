#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a text box asks of the system's keyboard while it takes typing. Answers are checked
// letter for letter, so an answer box asks for none of the three.
struct TextInputHints {
    bool autoCapitalize = true;
    bool autoCorrect = true;
    bool suggestions = true;
    bool operator==(const TextInputHints&) const = default;
};

// What the host system does for the app: keeping the screen awake, leaving the app, the
// global sound volume, opening a web address in the browser, and the on-screen keyboard.
// The state is kept here so that headless runs can report it.
class Services {
  public:
    class Backend {
      public:
        virtual ~Backend() = default;
        virtual void keepAwake(bool on) = 0;
        virtual void openUrl(const std::string& url) = 0;
        // The keyboard opens (with the box's hints) or closes. A system without a way to ask
        // for a hint ignores it.
        virtual void textInput(bool on, const TextInputHints& hints) = 0;
        virtual void exitApp(int code) = 0;
    };

    static Services& instance();
    void setBackend(Backend* backend) { backend_ = backend; }

    void setKeepAwake(bool on);
    bool keepAwake() const { return keepAwake_; }
    void exitApp(int code);
    std::optional<int> exitCode() const { return exitCode_; }
    void setVolume(double v) { volume_ = v; }
    double volume() const { return volume_; }
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setTextInput(bool on, const TextInputHints& hints = {});
    bool textInput() const { return textInput_; }
    // The hints of the box that opened the keyboard last.
    const TextInputHints& textInputHints() const { return textInputHints_; }

    // Back to the state of a fresh start (between tests).
    void reset();

  private:
    Backend* backend_ = nullptr;
    bool keepAwake_ = false;
    std::optional<int> exitCode_;
    double volume_ = 1;
    std::vector<std::string> openedUrls_;
    bool textInput_ = false;
    TextInputHints textInputHints_;
};

} // namespace platform

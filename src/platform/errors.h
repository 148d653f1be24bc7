#pragma once
// Errors that end an operation. A check shows its message and throws EAbort; the event
// dispatcher (RunEvent) swallows EAbort silently and shows any other error.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace plat {

// Ends the current operation without a further message: it has been shown already.
class EAbort : public std::exception {
 public:
  explicit EAbort(std::string text = {}) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.empty() ? "operação cancelada" : text_.c_str(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Shows text in an error dialog; with abort, ends the current operation (EAbort).
void MensErro(const std::string& text, bool abort = true);

// Runs an event handler as the message loop would: EAbort ends it silently, any other
// exception is shown to the operator. Returns false when the handler did not complete.
bool RunEvent(const std::function<void()>& handler);

}  // namespace plat

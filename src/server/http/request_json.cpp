#include "server/http/request_json.h"

#include <string>
#include <utility>

namespace srv::http {

namespace {

using json = nlohmann::json;

// Depth 1 is the request object, 2 the argument list, 3 an argument's first level.
class RequestHandler {
 public:
  RequestHandler(DecodedRequest& out, std::optional<std::size_t> hollowArg, int maxDepth,
                 std::optional<StreamedPacket> packet)
      : out_(out), hollowArg_(hollowArg), maxDepth_(maxDepth), packet_(packet) {}

  bool null() { return Value(json(nullptr)); }
  bool boolean(bool v) { return Value(json(v)); }
  bool number_integer(json::number_integer_t v) { return Value(json(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(json(v)); }
  bool number_float(json::number_float_t v, const std::string&) { return Value(json(v)); }
  bool string(std::string& v) { return Value(json(std::move(v))); }
  bool binary(json::binary_t&) { return false; }

  bool start_object(std::size_t) { return Open(json::value_t::object); }
  bool start_array(std::size_t) { return Open(json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& k) {
    if (depth_ == 1) {
      inArgs_ = k == "args";
      return true;
    }
    if (depth_ == 3 && inPacket_) {
      inRows_ = k == "rows";
      if (inRows_) out_.rows->Reset();  // a repeated "rows": the last one counts
    }
    if (!stack_.empty() && stack_.back()) slot_ = &(*stack_.back())[k];
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  bool argsNotList() const { return argsNotList_; }

 private:
  // Where a value inside the container open at depth_ goes: null when it is not kept.
  json* Slot() {
    if (!keepArgs_) return nullptr;
    if (depth_ == 2) return &out_.args.emplace_back();
    if (stack_.empty() || !stack_.back()) return nullptr;
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(nullptr);
      return &parent.back();
    }
    return std::exchange(slot_, nullptr);
  }

  bool Value(json&& v) {
    if (depth_ == 0) return false;  // the request is not an object
    if (depth_ == 1) {
      if (inArgs_) argsNotList_ = true;
      return true;
    }
    if (json* s = Slot()) *s = std::move(v);
    if (depth_ == 4) TakeRow();
    return true;
  }

  // A row just read of the streamed packet's rows goes out of the tree.
  void TakeRow() {
    if (!inRows_ || stack_.empty() || !stack_.back() || !stack_.back()->is_array()) return;
    auto& rows = stack_.back()->get_ref<json::array_t&>();
    out_.rows->Add(std::move(rows.back()), packet_->maxRows);
    rows.pop_back();
  }

  bool Open(json::value_t kind) {
    if (depth_ + 1 > maxDepth_) return false;
    if (depth_ == 0) {
      depth_ = 1;
      return kind == json::value_t::object;
    }
    if (depth_ == 1) {
      depth_ = 2;
      if (inArgs_) {
        argsNotList_ = kind != json::value_t::array;
        keepArgs_ = !argsNotList_;
        if (keepArgs_) {  // a repeated "args": the last one counts
          out_.args.clear();
          out_.rows.reset();
        }
      }
      return true;
    }
    json* s = Slot();
    if (depth_ == 2 && s && kind == json::value_t::object && packet_ && out_.args.size() == packet_->arg + 1) {
      inPacket_ = true;
      out_.rows = std::make_unique<StreamedRows>();
    }
    if (s) {
      *s = json(kind);
      const bool hollow = depth_ == 2 && kind == json::value_t::object && hollowArg_ && out_.args.size() == *hollowArg_ + 1;
      if (hollow) s = nullptr;
    }
    stack_.push_back(s);
    ++depth_;
    return true;
  }

  bool Close() {
    if (depth_ == 2) keepArgs_ = false;
    if (depth_ == 3) inPacket_ = inRows_ = false;
    if (depth_ >= 3) stack_.pop_back();
    --depth_;
    if (depth_ == 4) TakeRow();
    return true;
  }

  DecodedRequest& out_;
  std::optional<std::size_t> hollowArg_;
  int maxDepth_;
  std::optional<StreamedPacket> packet_;
  bool inPacket_ = false, inRows_ = false;  // within the streamed packet; within its "rows"
  int depth_ = 0;
  bool inArgs_ = false, keepArgs_ = false, argsNotList_ = false;
  std::vector<json*> stack_;  // the containers open below the argument list; null: not kept
  json* slot_ = nullptr;      // an object's member named by the last key
};

}  // namespace

DecodedRequest DecodeRequest(std::string_view text, std::optional<std::size_t> hollowArg, int maxDepth,
                             std::optional<StreamedPacket> packet) {
  DecodedRequest out;
  RequestHandler handler(out, hollowArg, maxDepth, packet);
  const bool ok = json::sax_parse(text.begin(), text.end(), &handler);
  if (!ok) {
    out.args.clear();
    out.rows.reset();
    out.status = DecodedRequest::Status::NotJson;
  } else if (handler.argsNotList()) {
    out.args.clear();
    out.rows.reset();
    out.status = DecodedRequest::Status::ArgsNotList;
  }
  return out;
}

}  // namespace srv::http

#pragma once
// The bridge to the Java side of the Android application.
//
// Calls: a static method of a Java class, by class and method name, with string and int
// arguments and no result (CallStatic). Every call is recorded, for tests and --state. On the
// desktop a class is played by a stand-in (the web-view class by DesktopWebViewActivity); a
// class without one is only recorded.
//
// Callbacks: the Java side answers with a message to a named scene object: a method name and one
// text argument (SendMessage, callable from any thread). Messages are delivered in step 1 of the
// frame to every component of the active object of that name whose type has that operation
// (see ComponentRegistry::invoke); one with no taker is logged.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fp {

using BridgeArg = std::variant<std::string, int>;

struct BridgeCall {
  std::string className;
  std::string method;
  std::vector<BridgeArg> args;
  // "Class.method(arg, 2)", strings quoted.
  std::string describe() const;
};

struct BridgeMessage {
  std::string object;
  std::string method;
  std::string arg;
};

class AndroidBridge {
 public:
  static void CallStatic(std::string_view className, std::string_view method, std::vector<BridgeArg> args = {});
  static void SendMessage(std::string object, std::string method, std::string arg);

  // Main thread: delivers the messages sent so far. The frame calls it (installed on first use).
  static void deliverMessages();

  // Oldest first, at most kHistorySize.
  static const std::vector<BridgeCall>& calls();
  static const std::vector<BridgeMessage>& delivered();
  static void clearHistory();
  static constexpr size_t kHistorySize = 256;
};

}  // namespace fp

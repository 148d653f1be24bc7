#include "ui/host/host_hooks.h"

namespace host {

HostHooks& Hooks() {
  static HostHooks hooks;
  return hooks;
}

}  // namespace host

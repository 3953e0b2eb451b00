/*
 * Keeps the installed page services and reporter behind Current, which falls back to a shared
 * do-nothing object.
 */
#include "reacthost/runtime/PageServices.h"

namespace reacthost {
namespace {

// Neither pointer owns its object, so an installer calls Use(nullptr) before destroying what it
// installed.
PageServices* installedServices = nullptr;
InfoAndErrorReporter* installedReporter = nullptr;

}  // namespace

PageServices& PageServices::Current() {
  static PageServices none;
  return installedServices ? *installedServices : none;
}

void PageServices::Use(PageServices* services) { installedServices = services; }

InfoAndErrorReporter& InfoAndErrorReporter::Current() {
  static InfoAndErrorReporter none;
  return installedReporter ? *installedReporter : none;
}

void InfoAndErrorReporter::Use(InfoAndErrorReporter* reporter) { installedReporter = reporter; }

}  // namespace reacthost

#pragma once
#include <string>

#include "game/config/Config.h"

namespace Zelmo {

// The first reference of the configuration that leads nowhere, as one line "<file>: field <path>:
// <why>"; empty when every one leads somewhere:
// - the settings' defaults: each binding one the key-binding settings take, the input method one
//   of the five, window sizes the settings take;
// - the input configurations: each with a name, given once, and a file for every input method
//   (the method can be changed while the game runs), and one for every screen of
//   Controllers::kScreens, which would otherwise answer no key;
// - the fonts: each with a name and a file;
// - the sounds: each of a known type with its member naming a file or a text, each id given once;
// - the data files the game table and the root name: present, and found by the data name rule.
std::string configReferenceError(const ConfigRoot* root = configRoot(), const std::string& fileName = configFileName());

// Why a data file that the configuration names (without the folder "data/") cannot be found the
// way the loader finds it: "missing" for no name, else "no file data/<name>.fb or
// data/<name>.json", or the one file that a name with its extension names. Empty when it is there.
std::string dataFileFault(const std::string& name);

}  // namespace Zelmo

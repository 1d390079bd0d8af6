// The shared state as JSON, keyed by the state's own names; texts in UTF-8.
#pragma once

#include <string>

std::string StateJson();

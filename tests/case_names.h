// Readable names for the cases of a parameterised suite: the case's index and its
// printed form, with everything but letters and digits turned into '_'
// ("3_abc_abc_"), so that ctest -N and a failure name the case.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct ReadableName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string name = std::to_string(info.index) + "_";
    for (const char c : ::testing::PrintToString(info.param)) {
      const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0;
      if (plain || name.back() != '_') name += plain ? c : '_';
    }
    while (name.size() > 1 && name.back() == '_') name.pop_back();
    return name;
  }
};

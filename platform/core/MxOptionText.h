// The "KEY=value;KEY=value" texts of database opens and connection settings:
// one reader for every layer, as lenient as callers write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "MxExport.h"

namespace mx {

// How items of an option text end. Connection settings keep a doubled ";;"
// inside a value ("PWD=a;;b" reads "a;;b"); open options end at every ';'.
enum class OptionSplit : int { EverySemicolon,
                               KeepDoubled };

// The value of key in an option text. Items are separated by ';'; empty
// items and items without '=' are skipped; keys match without ASCII letter
// case; spaces and tabs around keys and values are dropped. The first item
// naming the key wins; nullopt when none does.
MX_API std::optional<std::string> FindOption(std::string_view options, std::string_view key,
                                             OptionSplit split = OptionSplit::EverySemicolon);

// As FindOption, the empty text when the key is absent.
MX_API std::string OptionValue(std::string_view options, std::string_view key,
                               OptionSplit split = OptionSplit::EverySemicolon);

// True for the option texts that switch a flag on: 1, TRUE, YES or Y in any
// letter case, with spaces around allowed.
MX_API bool IsYesOption(std::string_view value);

}  // namespace mx

/*
 * Runs dsktrans as a separate process and passes on whether it succeeded; the caller's error text
 * is written only after a failure.
 */
#include "tests/support/dsktrans.h"

#include "tests/support/tool_runner.h"

namespace dw::test {

bool ConvertImage(const std::string& source, const std::string& target, const std::string& type,
                  std::string* errors)
{
    const ToolResult result = RunTool({"dsktrans", "-otype", type, source, target});
    if (!result.Succeeded() && errors)
        *errors = result.output + result.errors;
    return result.Succeeded();
}

bool HaveDsktrans()
{
    return !FindTool("dsktrans").empty();
}

}  // namespace dw::test

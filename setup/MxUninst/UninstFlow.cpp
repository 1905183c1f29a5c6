// The uninstaller's run: asked or answered by --yes, the work done (again as root through pkexec when
// needed) and what was removed reported in a window or on the terminal.
#include "UninstFlow.h"

#include <cstdio>

#include "MxCodePage.h"
#include "MxMessageBox.h"

namespace {

const char* const kCaption = "MxUninst";

void Print(const std::string& text) { std::printf("%s\n", mx::ToUtf8(text).c_str()); }

}  // namespace

int UninstallRun(setup::CCommandLine& line, setup::CTools& tools, bool window, bool asRoot, const std::string& self)
{
    setup::COptions& o = line.options;
    if (window) {
        if (::MessageBox(nullptr, "确定要卸载本系统吗？", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
        if (o.purge && ::MessageBox(nullptr,
                                    "同时删除帐套数据、设置、系统用户和 PostgreSQL 的角色与数据库，"
                                    "删除后不能恢复。确定吗？",
                                    kCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return 0;
    } else if (!line.yes) {
        std::fprintf(stderr, "MxUninst: without a display, --yes confirms the uninstall\n");
        return 2;
    }
    std::string text;
    int status = 0;
    if (!asRoot) {
        // The work itself runs as root; its report comes back as its output.
        std::vector<std::string> args = line.args;
        if (!line.yes)
            args.push_back("--yes");
        tools.output = [&](const std::string& s) { text += s + "\r\n"; };
        status = setup::RunAsRoot(tools, self, args);
        tools.output = nullptr;
    } else {
        setup::CKit kit(o, tools);
        if (!window)
            kit.say = Print;
        const setup::CReport r = kit.Uninstall();
        text = setup::ReportText(r);
        if (r.done.empty() && r.kept.empty() && r.failed.empty())
            text = window ? "没有找到要卸载的内容。" : "";
        status = r.Ok() ? 0 : 1;
    }
    if (window) {
        const std::string head = status == 0 ? "卸载完成。\r\n\r\n" : "卸载没有全部完成：\r\n\r\n";
        ::MessageBox(nullptr, (head + text).c_str(), kCaption, MB_OK | (status == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
    } else if (!text.empty()) {
        Print(text);
    }
    return status;
}

// MxUninst: removes an installation. The installation folder is the parent
// of the folder that holds this program. With a display it asks first (and
// once more for --purge) and shows what it removed; --yes is the command
// line's form. Work that needs root runs again through pkexec.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "SetupCommand.h"
#include "UiApp.h"

namespace {

const char* const kCaption = "MxUninst";

void Print(const std::string& text) { std::printf("%s\n", mx::ToUtf8(text).c_str()); }

}  // namespace

int main(int argc, char** argv)
{
    setup::CCommandLine line;
    std::string why;
    if (!setup::ParseCommandLine(argc, argv, line, why) || line.options.server || line.options.client) {
        std::fprintf(stderr, "MxUninst: %s\nusage: MxUninst [--yes] [--purge]\n", why.c_str());
        return 2;
    }
    setup::COptions& o = line.options;
    if (!line.prefixGiven) {
        o.prefix = mx::OsPath(mx::InstallFolder().GetString());
        // A trial installation under another root names its paths without it.
        if (!o.root.empty() && o.prefix.compare(0, o.root.size() + 1, o.root + "/") == 0)
            o.prefix.erase(0, o.root.size());
    }
    setup::CTools tools;
    if (!line.tools.empty())
        setup::UseToolFolder(tools, line.tools);

    const bool window = !line.yes && mx::ui::HasDisplay();
    if (window) {
        mx::ui::InitApplication(&argc, argv);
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
    if (::geteuid() != 0 && o.root.empty()) {
        // The work itself runs as root; its report comes back as its output.
        std::vector<std::string> args = line.args;
        if (!line.yes)
            args.push_back("--yes");
        tools.output = [&](const std::string& s) { text += s + "\r\n"; };
        status = setup::RunAsRoot(tools, mx::OsPath(mx::ExecutablePath().GetString()), args);
    } else {
        setup::CKit kit(o, tools);
        if (!window)
            kit.say = Print;
        const setup::CReport r = kit.Uninstall();
        text = setup::ReportText(r);
        if (r.done.empty() && r.kept.empty() && r.failed.empty())
            text = "没有找到要卸载的内容。";
        status = r.Ok() ? 0 : 1;
    }
    if (window) {
        const std::string head = status == 0 ? "卸载完成。\r\n\r\n" : "卸载没有全部完成：\r\n\r\n";
        ::MessageBox(nullptr, (head + text).c_str(), kCaption, MB_OK | (status == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
    } else {
        Print(text);
    }
    return status;
}

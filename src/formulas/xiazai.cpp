/*
 * Thin wrappers over the platform layer: one downloads path + fileName from the update server into
 * the program's folder under fileName, the other resolves a bare name to that folder and opens it
 * in the editor.
 */
#include "formulas/xiazai.h"

#include <QDir>

#include "platform/http.h"
#include "platform/launcher.h"
#include "platform/paths.h"

namespace formulas {

bool XiazaiWenjian(const QString& path, const QString& fileName, qint64 limit, QString* error, qint64 maxBytes)
{
    const platform::DownloadResult r = platform::downloadToFile(platform::updateServerUrl(path + fileName),
                                                                platform::programFile(fileName), limit,
                                                                platform::defaultHttpTimeoutMs, maxBytes);
    // error is written only on failure, so a success leaves the caller's text unchanged.
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

bool DakaiJishiben(const QString& file)
{
    const QString path = QDir::isAbsolutePath(file) ? file : platform::programFile(file);
    return platform::openInEditor(
        path, {QStringLiteral("文本文件已保存为 %1，但无法用文本编辑器打开。").arg(QDir::toNativeSeparators(path)),
               QStringLiteral("打开文本文件")});
}

}  // namespace formulas

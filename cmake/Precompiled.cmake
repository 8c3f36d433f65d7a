# Precompiled headers: the Qt, QCoro, Boost.JSON and test headers nearly every file includes are
# compiled once per target rather than once per file. Only outside headers belong here, never the
# project's own (a change to one would rebuild everything).
#
# With ccache, set CCACHE_SLOPPINESS=pch_defines,time_macros so that files built with a
# precompiled header are cached too.
option(JOBVANE_PCH "Precompile the common Qt, QCoro, JSON and test headers" ON)

set(JOBVANE_PCH_CORE
  <algorithm> <chrono> <functional> <memory> <optional> <string> <tuple> <utility> <vector>
  <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList> <QTimer>
  <QUrl> <QtGlobal> <QNetworkAccessManager> <QNetworkReply>
  <qcoro/qcorotask.h> <qcoro/qcorosignal.h>
  <boost/json.hpp>)
set(JOBVANE_PCH_WIDGETS ${JOBVANE_PCH_CORE}
  <QApplication> <QColor> <QEvent> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPainterPath>
  <QPushButton> <QVBoxLayout> <QWidget>)
set(JOBVANE_PCH_TESTS ${JOBVANE_PCH_WIDGETS}
  <QTemporaryDir> <QTest> <gtest/gtest.h> <gmock/gmock.h>)

# jobvane_precompile(TARGET CORE|WIDGETS|TESTS)
function(jobvane_precompile target set)
  if(JOBVANE_PCH)
    # C++ files only: a target may also hold generated C files.
    set(headers)
    foreach(header ${JOBVANE_PCH_${set}})
      string(REPLACE ">" "$<ANGLE-R>" header "${header}")
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

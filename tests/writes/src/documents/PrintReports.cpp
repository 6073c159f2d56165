// The printer is pointed at the new file the checked write hands it.
#include <QPrinter>

void print(QPrinter &printer, const QString &newFile) { printer.setOutputFileName(newFile); }

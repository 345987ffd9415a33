// A cell of the CSV export: quoted where its text needs it, never run by a spreadsheet as a
// formula, while the numbers and hours the report writes stay numbers.

#include "reports/Exportadores.h"

#include <QTest>

// Data-driven check of CelulaCsv: each row pairs a raw text with the exact cell expected, compared
// whole, so both the quotes and the leading apostrophe count.
class TstExportaCsv : public QObject {
    Q_OBJECT

private slots:
    void celula_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("celula");
        QTest::newRow("nome") << "ANA" << "ANA";
        QTest::newRow("vazia") << "" << "";
        QTest::newRow("vírgula e aspas") << "ANA, \"TUCA\"" << "\"ANA, \"\"TUCA\"\"\"";
        QTest::newRow("fórmula") << "=1+2" << "'=1+2";
        QTest::newRow("fórmula com vírgula") << "=HYPERLINK(\"http://x\",\"y\")" << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
        QTest::newRow("mais") << "+55 11 9999" << "'+55 11 9999";
        QTest::newRow("menos") << "-2+3+cmd|' /C calc'!A0" << "'-2+3+cmd|' /C calc'!A0";
        QTest::newRow("arroba") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("tabulação") << "\t=1" << "'\t=1";
        // A leading carriage return gets the apostrophe and the quotes, while the leading tab
        // above gets the apostrophe alone.
        QTest::newRow("retorno") << "\r=1" << "\"'\r=1\"";
        QTest::newRow("igual no meio") << "A=B" << "A=B";
        QTest::newRow("só o sinal") << "-" << "'-";
        QTest::newRow("horas negativas") << "-01:30" << "-01:30";
        QTest::newRow("horas") << "08:15:00" << "08:15:00";
        // A negative decimal is a number, so it takes no apostrophe; its decimal comma would split
        // the cell, so it is quoted.
        QTest::newRow("decimal negativo") << "-2,50" << "\"-2,50\"";
        QTest::newRow("inteiro negativo") << "-7" << "-7";
        QTest::newRow("data") << "03/06/2024" << "03/06/2024";
        // The minus is spared only when the whole text is a number or hours: -01:30 passes, but
        // the trailing word here brings the apostrophe back.
        QTest::newRow("menos e texto") << "-1:30 horas" << "'-1:30 horas";
    }
    void celula() {
        QFETCH(QString, texto);
        QFETCH(QString, celula);
        QCOMPARE(CelulaCsv(texto), celula);
    }
};

QTEST_GUILESS_MAIN(TstExportaCsv)
#include "tst_exporta_csv.moc"

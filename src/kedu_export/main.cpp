#include <QCoreApplication>
#include <QTextStream>

// The standalone KEDU export. Its window and the KEDU writer it shares with
// the main program come with the social-insurance settlement; until then it
// says so and ends without writing anything.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    err << "kedu_export: eksport KEDU nie jest jeszcze dostępny w tej wersji programu.\n";
    return 1;
}

-- The company list: the template company DEMO. Its settlement period is
-- 12/2001, so that the lists of January 2002 can be generated at once.
-- WynNaj and WynSred are the lowest tax rate of 2002 and the gross-up
-- factor of the employee's insurance the card's gross-from-net uses;
-- IDPracD names the employee whose costs and relief a new employee starts
-- with.
INSERT INTO PARAM (Firma, NazwaFirmy, NazwaSkr, NIP, REGON, Nazwisko, OsobaPrawna, Budzet, KodRodzUpr,
                   Kod, Miejscowosc, Gmina, Powiat, Ulica, Dom, Lokal, Tel, Fax, Email, WOJ, KRAJ,
                   JednZUS, KodKCH, IDUrzad, Bank, NrRach, Bank2, NrRach2,
                   MCks, ROKks, MCpl, ROKpl, A1, WynNaj, WynSred, OgraniczFUS, IDSkladnikD, IDPracD, IDListaD,
                   PodlegaWpis, SymFK)
VALUES ('DEMO', 'Przedsiębiorstwo Handlowe "Demo" Sp. z o.o.', 'PH Demo', '5260012345', '01234567800000',
        'Przedsiębiorstwo Handlowe Demo Sp. z o.o.', 1, 0, 'WL',
        '02-675', 'Warszawa', 'Warszawa', 'Warszawa', 'Wołoska', '12', '4', '22 645 10 20', '22 645 10 21',
        'biuro@demo.com.pl', 'mazowieckie', 'Polska',
        'I Oddział ZUS w Warszawie', '07R', 1, 'PKO BP SA IV O/Warszawa', '10201097-1223456789012', NULL, NULL,
        12, 2001, 12, 2001, 'PD', 0.19, 1.23016, 64620, NULL, 1, NULL, 0, '01');

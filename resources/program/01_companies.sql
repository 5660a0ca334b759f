-- The company list: the template company DEMO. Its settlement period is
-- 12/2001, so that the lists of January 2002 can be generated at once.
INSERT INTO PARAM (Firma, NazwaFirmy, NazwaSkr, NIP, REGON, Nazwisko, OsobaPrawna, Budzet, KodRodzUpr,
                   Kod, Miejscowosc, Gmina, Powiat, Ulica, Dom, Lokal, Tel, Fax, Email, WOJ, KRAJ,
                   JednZUS, KodKCH, IDUrzad, Bank, NrRach, Bank2, NrRach2,
                   MCks, ROKks, MCpl, ROKpl, A1, WynNaj, WynSred, OgraniczFUS, IDSkladnikD, IDPracD, IDListaD,
                   PodlegaWpis, SymFK)
VALUES ('DEMO', 'Przedsiębiorstwo Handlowe "Demo" Sp. z o.o.', 'PH Demo', '5260012345', '01234567800000',
        'Przedsiębiorstwo Handlowe Demo Sp. z o.o.', 1, 0, 'WL',
        '02-675', 'Warszawa', 'Warszawa', 'Warszawa', 'Wołoska', '12', '4', '022 645 10 20', '022 645 10 21',
        'biuro@demo.com.pl', 'mazowieckie', 'Polska',
        'I Oddział ZUS w Warszawie', '07R', 1, 'PKO BP SA IV O/Warszawa', '10201097-1223456789012', NULL, NULL,
        12, 2001, 12, 2001, 'PD', 0, 0, 64620, NULL, NULL, NULL, 0, '01');

-- Employees. Monthly costs and relief of 2001 (Rok1) and 2002 (Rok2):
-- 102.25 zł and 43.18 zł. Narachun 'T' is paid by transfer.
INSERT INTO KartaP (IDPrac, PRACOWNI, Nazwisko, Imie, Imie2, NazwiskoP, ImieOjca, ImieMatki, Plec, DataUR, MieUR,
                    DataZatr, DataZwol, DataZaUm, IDUrzad, WspolGosp, Ulica, Kod, NrDomu, NrLokalu, Miejscowosc,
                    Gmina, Powiat, Wojewodztwo, Obywatelstwo, Kraj, Tel, PESEL, NIP, KodDok, SeriaNr,
                    KodKCH, NazwaKCH, DataKCH, Etat, StalA, StalB, StalC, StalD, StawA, StawB, IleA, ProcA, ProcB,
                    Rok1, KUmc1, ULmc1, Rok2, KUmc2, ULmc2, KodPrac, KodWyksz, KodZawodu, Narachun, WypPrzel,
                    Bank, Rachunek, Rozlicza, RozPrac, SGrZaw, IdGrZaw, SOddzial, IdOddzial, SWydzial, IdWydzial,
                    SDzial, IdDzial, A1, A2, DochodyRok, ZaliczkaRok, PodstFERrok, ProgPodatkowy, DniCHrok,
                    StanCyw, Wyksztalcenie, Umowa, Emeryt, Rencista, PrawoJazdy, SluzbaWoj) VALUES
(1, 1, 'Kowalski', 'Jan', 'Marian', NULL, 'Stanisław', 'Helena', 'M', '1958-03-14', 'Warszawa',
 '1995-02-01', NULL, '1995-01-25', 1, 1, 'Puławska', '02-515', '45', '12', 'Warszawa',
 'Warszawa', 'Warszawa', 'mazowieckie', 'polskie', 'Polska', '022 8441234', '58031401234', '5261234567', '1', 'AB1234567',
 '07R', 'Mazowiecka RKCh', '1999-01-01', '1', 4500, 500, 20, 25, 0, 0, 168, 0.10, 0,
 2001, 102.25, 43.18, 2002, 102.25, 43.18, '011000', '60', '112006', 'T', 0,
 'PKO', '10201097-1223456789001', 'W', 1, 'KIE', 1, 'CEN', 1, 'ADM', 1,
 'KSI', 1, '001', '01', 0, 0, 0, NULL, 0,
 'żonaty', 'wyższe', 'na czas nieokreślony', 0, 0, 1, 1),
(2, 2, 'Nowak', 'Anna', 'Maria', 'Zielińska', 'Józef', 'Irena', 'K', '1965-07-22', 'Radom',
 '1998-04-01', NULL, '1998-03-20', 1, 0, 'Wołoska', '02-583', '7', '3', 'Warszawa',
 'Warszawa', 'Warszawa', 'mazowieckie', 'polskie', 'Polska', '022 6460011', '65072201234', '5262345678', '1', 'AC2345678',
 '07R', 'Mazowiecka RKCh', '1999-01-01', '1', 3200, 0, 20, 0, 0, 0, 168, 0.05, 0,
 2001, 102.25, 43.18, 2002, 102.25, 43.18, '011000', '60', '343101', 'T', 0,
 'PEKAO', '12401037-1111222233334', 'W', 1, 'UMY', 2, 'CEN', 1, 'ADM', 1,
 'KSI', 1, '002', '01', 0, 0, 0, NULL, 0,
 'mężatka', 'wyższe ekonomiczne', 'na czas nieokreślony', 0, 0, 1, 0),
(3, 3, 'Wiśniewski', 'Piotr', NULL, NULL, 'Tadeusz', 'Krystyna', 'M', '1972-11-05', 'Płock',
 '2000-09-01', NULL, '2000-08-28', 3, 0, 'Kościuszki', '05-500', '18', NULL, 'Piaseczno',
 'Piaseczno', 'piaseczyński', 'mazowieckie', 'polskie', 'Polska', NULL, '72110501234', '1231234567', '1', 'AD3456789',
 '07R', 'Mazowiecka RKCh', '2000-09-01', '1', 1800, 0, 0, 15, 10.71, 0, 168, 0, 0,
 2001, 102.25, 43.18, 2002, 102.25, 43.18, '011000', '30', '933101', 'N', 0,
 NULL, NULL, 'W', 1, 'FIZ', 3, 'CEN', 1, 'MAG', 3,
 'LOG', 3, '003', '03', 0, 0, 0, NULL, 0,
 'kawaler', 'zasadnicze zawodowe', 'na czas nieokreślony', 0, 0, 1, 1),
(4, 4, 'Wójcik', 'Maria', 'Ewa', 'Mazur', 'Henryk', 'Zofia', 'K', '1969-02-17', 'Warszawa',
 '1997-06-01', NULL, '1997-05-26', 2, 0, 'Nowy Świat', '00-373', '22', '8', 'Warszawa',
 'Warszawa', 'Warszawa', 'mazowieckie', 'polskie', 'Polska', '022 8265566', '69021701234', '5253456789', '1', 'AE4567890',
 '07R', 'Mazowiecka RKCh', '1999-01-01', '1', 2100, 0, 20, 0, 0, 0, 168, 0.05, 0,
 2001, 102.25, 43.18, 2002, 102.25, 43.18, '011000', '50', '522301', 'T', 0,
 'ING', '10501038-9988776655443', 'W', 1, 'UMY', 2, 'CEN', 1, 'HAN', 2,
 'SPR', 2, '004', '02', 0, 0, 0, NULL, 0,
 'mężatka', 'średnie', 'na czas nieokreślony', 0, 0, 0, 0),
(5, 5, 'Kamińska', 'Ewa', NULL, NULL, 'Ryszard', 'Barbara', 'K', '1978-09-30', 'Kraków',
 '2001-03-01', NULL, '2001-02-26', 4, 0, 'Długa', '31-147', '5', '2', 'Kraków',
 'Kraków', 'Kraków', 'małopolskie', 'polskie', 'Polska', NULL, '78093001234', '6761234567', '1', 'AF5678901',
 '06R', 'Małopolska RKCh', '2001-03-01', '1/2', 1000, 0, 0, 0, 0, 0, 84, 0, 0,
 2001, 102.25, 43.18, 2002, 102.25, 43.18, '011000', '50', '522301', 'N', 0,
 NULL, NULL, 'W', 1, 'UMY', 2, 'KRA', 2, 'HAN', 2,
 'SPR', 2, '005', '02', 0, 0, 0, NULL, 0,
 'panna', 'średnie', 'na czas określony', 0, 0, 0, 0),
(6, 6, 'Lewandowski', 'Tomasz', NULL, NULL, 'Andrzej', 'Jolanta', 'M', '1980-04-12', 'Łódź',
 '2001-10-01', NULL, '2001-10-01', 5, 0, 'Piotrkowska', '90-431', '140', '15', 'Łódź',
 'Łódź', 'Łódź', 'łódzkie', 'polskie', 'Polska', NULL, '80041201234', '7251234567', '1', 'AG6789012',
 '05R', 'Łódzka RKCh', '2001-10-01', NULL, 1200, 0, 0, 0, 0, 0, 0, 0, 0,
 2001, 0, 0, 2002, 0, 0, '041100', '50', '241903', 'T', 0,
 'BZWBK', '10901014-5566778899001', 'W', 0, 'UMY', 2, 'CEN', 1, 'HAN', 2,
 'SPR', 2, '006', '02', 0, 0, 0, NULL, 0,
 'kawaler', 'średnie', 'umowa zlecenia', 0, 0, 1, 0);

INSERT INTO KartaSA (IDPRAC, OdDnia, Wydzial, Stanowisko, Funkcja, Zawod, Specjalnosc, Etat, Forma, GrupaZ, Kwota) VALUES
(1, '1995-02-01', 'Administracja', 'Dyrektor', 'kierownik', 'ekonomista', 'zarządzanie', '1', 'umowa o pracę', 'Kierownicy', 4500),
(2, '1998-04-01', 'Administracja', 'Główna księgowa', NULL, 'ekonomista', 'rachunkowość', '1', 'umowa o pracę', 'Pracownicy umysłowi', 3200),
(3, '2000-09-01', 'Magazyn', 'Magazynier', NULL, 'magazynier', NULL, '1', 'umowa o pracę', 'Pracownicy fizyczni', 1800),
(4, '1997-06-01', 'Handel', 'Sprzedawca', NULL, 'sprzedawca', NULL, '1', 'umowa o pracę', 'Pracownicy umysłowi', 2100),
(5, '2001-03-01', 'Handel', 'Sprzedawca', NULL, 'sprzedawca', NULL, '1/2', 'umowa o pracę', 'Pracownicy umysłowi', 1000);

INSERT INTO Rodzina (IDPrac, Nazwisko, Imie, Imie2, StPok, PESEL, DataUr, Murodz) VALUES
(5, 'Kamiński', 'Michał', NULL, 'syn', '99061201234', '1999-06-12', 'Kraków'),
(1, 'Kowalska', 'Alicja', NULL, 'córka', '88111501234', '1988-11-15', 'Warszawa');

INSERT INTO KartaAB (IDPrac, OD, DO, Symbol) VALUES
(4, '2002-01-14', '2002-01-18', 'CH'),
(2, '2002-01-07', '2002-01-11', 'UW');

INSERT INTO KartaBA (IDPrac, Badanie, Opis, WazneOD, WazneDO) VALUES
(3, 'Badanie okresowe', 'Zdolny do pracy na stanowisku magazyniera', '2001-09-01', '2003-08-31');

INSERT INTO KartaUP (IDPrac, Upraw, Opis, WazneOD, WazneDO) VALUES
(3, 'Uprawnienia do obsługi wózków widłowych', 'UDT kat. II WJO', '2000-05-10', '2005-05-09');

INSERT INTO KartaPop (IDPrac, NazwaPopZP, ZatrOD, ZatrDO, Wymiar, WykPraca, SposZwol, UWdni) VALUES
(1, 'Zakłady Mechaniczne "Ursus"', '1982-09-01', '1995-01-31', 'pełny etat', 'ekonomista', 'porozumienie stron', 0),
(2, 'Biuro Rachunkowe "Bilans"', '1988-07-01', '1998-03-31', 'pełny etat', 'księgowa', 'za wypowiedzeniem', 0);

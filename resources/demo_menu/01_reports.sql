-- The starter set of stored reports ("Zestawienia własne") of the template
-- company: the query files are put into the program directory with it.
-- ADMIN and PLACE see all four, KADRY the two over the personnel file.
INSERT INTO MENU (IDUzytkownik, Kolej, Grupa, Tekst, Opis, PlikSQL, Pokaz, Par1, Par4) VALUES
(1, 1, 'Kadry', 'Pracownicy według działów', 'Pracownicy firmy według działów (z kartoteki osobowej).', 'pracownicy_wg_dzialow.sql', 1, NULL, NULL),
(1, 2, 'Kadry', 'Pracownicy bez rachunku bankowego', 'Pracownicy bez numeru rachunku bankowego w kartotece.', 'bez_rachunku.sql', 1, NULL, NULL),
(1, 3, 'Płace', 'Płace miesiąca według składników', 'Płace miesiąca według składników płacowych.', 'placa_wg_skladnikow.sql', 1, '200201', 'Miesiąc RRRRMM'),
(1, 4, 'Płace', 'Składki w kolejnych miesiącach', 'Składki ZUS i zdrowotne w kolejnych miesiącach roku.', 'skladki_wg_miesiecy.sql', 1, '2002', 'Rok'),
(2, 1, 'Kadry', 'Pracownicy według działów', 'Pracownicy firmy według działów (z kartoteki osobowej).', 'pracownicy_wg_dzialow.sql', 1, NULL, NULL),
(2, 2, 'Kadry', 'Pracownicy bez rachunku bankowego', 'Pracownicy bez numeru rachunku bankowego w kartotece.', 'bez_rachunku.sql', 1, NULL, NULL),
(3, 1, 'Kadry', 'Pracownicy według działów', 'Pracownicy firmy według działów (z kartoteki osobowej).', 'pracownicy_wg_dzialow.sql', 1, NULL, NULL),
(3, 2, 'Kadry', 'Pracownicy bez rachunku bankowego', 'Pracownicy bez numeru rachunku bankowego w kartotece.', 'bez_rachunku.sql', 1, NULL, NULL),
(3, 3, 'Płace', 'Płace miesiąca według składników', 'Płace miesiąca według składników płacowych.', 'placa_wg_skladnikow.sql', 1, '200201', 'Miesiąc RRRRMM'),
(3, 4, 'Płace', 'Składki w kolejnych miesiącach', 'Składki ZUS i zdrowotne w kolejnych miesiącach roku.', 'skladki_wg_miesiecy.sql', 1, '2002', 'Rok');

x = -a + b - c || d ^ e;
x = a * b / c div d % e && f << 2 >> 1;
x = a == b; x = a != b; x = a < b; x = a <= b; x = a > b; x = a >= b;
x = a in [1, 3..5]; x = o is TObject;
x = !a; x = !(a && b); x = (1 + 2) * 3;
x = 0x1F + 1.5e-3 + "tab\there \"q\" \x41\\";
x = new TStringList; x = new TList(o);
x = o.Items[1, 2].Count(1, 2);
x = &Handler;
x = <Table."Field">;
f()

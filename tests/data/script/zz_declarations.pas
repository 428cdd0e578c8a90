program Demo;
const
  Max = 10;
  Name = 'it''s'#13#10'ok';
var
  i, j: Integer;
  s: String = 'x';
  a: array[5] of Integer;
  m: array[1..3, 0..2] of Double;
  v: array of Variant;

procedure Swap(var x, y: Integer; const z: String; n: Integer = -1);
var t: Integer;
begin
  t := x; x := y; y := t
end;

function Twice(k: Integer): Integer;
  function Inner: Integer;
  begin
    Result := k
  end;
begin
  Result := Inner * 2
end;

begin
  Swap(i, j, 'a');
  i := Twice(Max)
end.
